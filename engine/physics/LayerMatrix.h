// Which of the 32 object layers meet. Symmetric; every pair collides until told otherwise.
#pragma once

#include <cstdint>

class LayerMatrix {
 public:
  static constexpr int Count = 32;
  static bool Valid(int layer) { return layer >= 0 && layer < Count; }

  LayerMatrix() {
    for (uint32_t& m : masks_) m = ~0u;
  }
  // Both layers must be valid.
  bool Collides(int a, int b) const { return (masks_[a] >> b) & 1u; }
  void Ignore(int a, int b, bool ignore) {
    if (ignore) {
      masks_[a] &= ~(1u << b);
      masks_[b] &= ~(1u << a);
    } else {
      masks_[a] |= 1u << b;
      masks_[b] |= 1u << a;
    }
  }

 private:
  uint32_t masks_[Count];
};
