#include "engine/physics/BulletAllocator.h"

#include <cstddef>
#include <cstdint>
#include <new>

#include <LinearMath/btAlignedAllocator.h>

namespace {

constexpr int Classes = 8;              // 32 .. 4096 bytes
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
  // Stock the small classes up front, so the first busy stretch of a run (a new peak of
  // pairs) is served from the pool too: about 250 KiB, once per process.
  constexpr int Stock = 128;
  for (int c = 0; c < 6; ++c) {
    void* blocks[Stock];
    for (void*& b : blocks) b = Allocate(Smallest << c);
    for (void* b : blocks) Release(b);
  }
}

}  // namespace bt
