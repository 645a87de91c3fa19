#include "engine/render/Mesh.h"

#include <algorithm>
#include <atomic>

namespace {
uint64_t NextSerial() {
  static std::atomic<uint64_t> next{1};
  return next++;
}
}  // namespace

Mesh::Mesh() : serial_(NextSerial()) {}

Mesh::Mesh(const Mesh& o)
    : name(o.name),
      positions(o.positions),
      normals(o.normals),
      colors(o.colors),
      uvs(o.uvs),
      indices(o.indices),
      subMeshes(o.subMeshes),
      boneIndices(o.boneIndices),
      boneWeights(o.boneWeights),
      bindPoses(o.bindPoses),
      bounds(o.bounds),
      serial_(NextSerial()) {}

Mesh& Mesh::operator=(const Mesh& o) {
  if (this == &o) return *this;
  name = o.name;
  positions = o.positions;
  normals = o.normals;
  colors = o.colors;
  uvs = o.uvs;
  indices = o.indices;
  subMeshes = o.subMeshes;
  boneIndices = o.boneIndices;
  boneWeights = o.boneWeights;
  bindPoses = o.bindPoses;
  bounds = o.bounds;
  serial_ = NextSerial();  // different contents than the buffers keyed on the old serial
  return *this;
}

SubMesh Mesh::GetSubMesh(int slot) const {
  if (subMeshes.empty()) return {0, uint32_t(indices.size())};
  return subMeshes[size_t(std::clamp(slot, 0, int(subMeshes.size()) - 1))];
}

void Mesh::RecalculateBounds() {
  bounds = Bounds{};
  for (const Vec3& p : positions) bounds.Encapsulate(p);
}

bool Mesh::Valid() const {
  const size_t n = positions.size();
  auto fits = [n](size_t size) { return size == 0 || size == n; };
  if (normals.size() != n || !fits(colors.size()) || !fits(uvs.size()) || !fits(boneIndices.size()) ||
      !fits(boneWeights.size()) || boneIndices.size() != boneWeights.size() || indices.size() % 3 != 0)
    return false;
  for (uint32_t i : indices)
    if (i >= n) return false;
  for (const SubMesh& s : subMeshes)
    if (size_t(s.indexStart) + s.indexCount > indices.size()) return false;
  for (const auto& b : boneIndices)
    for (int k = 0; k < 4; ++k)
      if (b[k] >= bindPoses.size()) return false;
  return true;
}
