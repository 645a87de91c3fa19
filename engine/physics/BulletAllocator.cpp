#include "engine/physics/BulletAllocator.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <new>

#include <LinearMath/btAlignedAllocator.h>

namespace {

constexpr int Classes = 16;             // 32 bytes .. 1 MiB
constexpr std::size_t Smallest = 32;
constexpr std::size_t Header = 16;      // keeps the caller's block 16-byte aligned
constexpr unsigned char Large = 0xff;   // beyond the classes: straight to the heap
// Header layout: byte 0 the size class, bytes 8..15 the free-list link while the block is free.
constexpr std::size_t LinkAt = 8;

struct FreeBlock {
  FreeBlock* next;
};
FreeBlock* gFree[Classes] = {};

int ClassOf(std::size_t n) {
  std::size_t size = Smallest;
  for (int c = 0; c < Classes; ++c, size <<= 1)
    if (n <= size) return c;
  return -1;
}

void* Allocate(std::size_t n) {
  const int c = ClassOf(n);
  unsigned char* block;
  if (c < 0) {
    block = static_cast<unsigned char*>(::operator new(n + Header));
    block[0] = Large;
  } else if (gFree[c]) {
    block = reinterpret_cast<unsigned char*>(gFree[c]) - LinkAt;
    gFree[c] = gFree[c]->next;
  } else {
    block = static_cast<unsigned char*>(::operator new((Smallest << c) + Header));
    block[0] = static_cast<unsigned char>(c);
  }
  return block + Header;
}

void Release(void* p) {
  if (!p) return;
  unsigned char* block = static_cast<unsigned char*>(p) - Header;
  if (block[0] == Large) {
    ::operator delete(block);
    return;
  }
  const int c = block[0];
  auto* node = reinterpret_cast<FreeBlock*>(block + LinkAt);
  node->next = gFree[c];
  gFree[c] = node;
}

}  // namespace

namespace bt {

void InstallRecyclingAllocator() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  btAlignedAllocSetCustom(Allocate, Release);
  // Stock the classes up front, so a run's busy stretches are served from the pool too: the
  // end of a run knocks every defender of the level over at once, a few hundred ragdoll bones
  // meeting the ground and each other (new pairs by the thousand), and the solver's and the
  // islands' arrays grow with them. Small blocks by the thousand for pair tables and manifolds,
  // a dozen of each array size up to 128 KiB (about as many arrays grow together), two of the
  // largest. About 15 MiB, once per process, written through once so that its pages are resident
  // from the start: a page first touched in a busy stretch costs a fault in that frame, and a
  // process whose memory creeps up as a pool's pages are touched one by one cannot be told from
  // one that leaks.
  constexpr int SmallStock = 4096, SmallClasses = 6, ArrayStock = 12, ArrayClasses = 13, LargeStock = 2;
  void* blocks[SmallStock];
  for (int c = 0; c < Classes; ++c) {
    const int stock = c < SmallClasses ? SmallStock : (c < ArrayClasses ? ArrayStock : LargeStock);
    for (int i = 0; i < stock; ++i) {
      blocks[i] = Allocate(Smallest << c);
      std::memset(blocks[i], 0, Smallest << c);
    }
    for (int i = 0; i < stock; ++i) Release(blocks[i]);
  }
}

}  // namespace bt
