/*
 * Bounds-checked template lookup; the static empty string lets Model return a reference for bad
 * ids.
 */
#include "presentation/SkinCatalogue.h"

SkinCatalogue* SkinCatalogue::Instance = nullptr;

const std::string& SkinCatalogue::Model(const std::vector<std::string>& list, int id) {
  static const std::string none;
  return id >= 0 && id < int(list.size()) ? list[size_t(id)] : none;
}
