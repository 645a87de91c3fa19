// The trace line of a trap's harmful part touching the runner.
#pragma once

class World;

// kind: "ball", "push" or "moving".
void TraceTrapHit(World& world, const char* kind);
