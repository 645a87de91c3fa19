/*
 * Picks draw ranges, rebuilds bounds, trims storage and checks a mesh's arrays against one
 * another.
 */
#include "engine/render/Mesh.h"

#include <algorithm>

SubMesh Mesh::GetSubMesh(int slot) const {
  if (subMeshes.empty()) return {0, uint32_t(indices.size())};
  // Clamping needs at least one range, hence the test above: with 2 ranges, slot 5 gives range 1
  // and slot -1 range 0.
  return subMeshes[size_t(std::clamp(slot, 0, int(subMeshes.size()) - 1))];
}

void Mesh::RecalculateBounds() {
  // Starts from the empty box, so points since removed no longer count.
  bounds = Bounds{};
  for (const Vec3& p : positions) bounds.Encapsulate(p);
}

void Mesh::ShrinkToFit() {
  positions.shrink_to_fit();
  normals.shrink_to_fit();
  colors.shrink_to_fit();
  uvs.shrink_to_fit();
  indices.shrink_to_fit();
  subMeshes.shrink_to_fit();
  boneIndices.shrink_to_fit();
  boneWeights.shrink_to_fit();
  bindPoses.shrink_to_fit();
}

bool Mesh::Valid() const {
  const size_t n = positions.size();
  auto fits = [n](size_t size) { return size == 0 || size == n; };
  if (normals.size() != n || !fits(colors.size()) || !fits(uvs.size()) || !fits(boneIndices.size()) ||
      !fits(boneWeights.size()) || boneIndices.size() != boneWeights.size() || indices.size() % 3 != 0)
    return false;
  for (uint32_t i : indices)
    if (i >= n) return false;
  // The sum is taken in size_t, since two 32-bit values could wrap round and pass.
  for (const SubMesh& s : subMeshes)
    if (size_t(s.indexStart) + s.indexCount > indices.size()) return false;
  for (const auto& b : boneIndices)
    for (int k = 0; k < 4; ++k)
      if (b[k] >= bindPoses.size()) return false;
  return true;
}
