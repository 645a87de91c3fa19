// dynamic_cast<T*> of a component, remembered per concrete class. Lookups by kind run over
// every component of every object the UI walks each frame, and a dynamic_cast compares class
// names along the hierarchy (strcmp) each time; the answer for one concrete class never
// changes, so it is worked out once and kept as the pointer's offset.
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <typeinfo>

#include "engine/Component.h"

template <class T>
T* ComponentCast(Component* c) {
  // A fixed table (no allocation while a frame runs); a class that finds it full is cast
  // the slow way. Per thread, as raster threads may ask too.
  constexpr std::size_t Slots = 128;
  constexpr std::ptrdiff_t NotA = PTRDIFF_MIN;
  struct Entry {
    const std::type_info* type;
    std::ptrdiff_t offset;
  };
  thread_local Entry cache[Slots] = {};
  if (!c) return nullptr;
  const std::type_info* type = &typeid(*c);
  std::size_t slot = (reinterpret_cast<std::uintptr_t>(type) >> 4) % Slots;
  for (std::size_t probe = 0; probe < Slots; ++probe, slot = (slot + 1) % Slots) {
    Entry& e = cache[slot];
    if (e.type == type)
      return e.offset == NotA ? nullptr : reinterpret_cast<T*>(reinterpret_cast<char*>(c) + e.offset);
    if (!e.type) {
      T* t = dynamic_cast<T*>(c);
      e = {type, t ? reinterpret_cast<char*>(const_cast<std::remove_const_t<T>*>(t)) - reinterpret_cast<char*>(c) : NotA};
      return t;
    }
  }
  return dynamic_cast<T*>(c);
}
