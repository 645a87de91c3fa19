// Bullet allocates small blocks whenever a new pair involving a compound shape appears (child
// algorithm tables, manifold lists), which happens all through a run. This allocator recycles
// freed blocks by size class (32 bytes to 1 MiB), stocked at start, so during a run Bullet takes
// nothing new from the heap. Blocks are never returned to the system; the pool is bounded by the peak in use.
#pragma once

namespace bt {

// Routes Bullet's allocations through the recycling pool. Must run before Bullet allocates
// anything (PhysicsWorld does it first); later calls do nothing.
void InstallRecyclingAllocator();

}  // namespace bt
