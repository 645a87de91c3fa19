/*
 * Computes world bounds and skin matrices from the current bone transforms; nothing is cached
 * between calls.
 */
#include "engine/render/SkinnedMeshRenderer.h"

#include "engine/Transform.h"

Bounds SkinnedMeshRenderer::worldBounds() const {
  // An empty localBounds falls back to the mesh's own bounds; without a mesh it stays empty.
  const Bounds local = localBounds.empty() && mesh ? mesh->bounds : localBounds;
  const Transform& space = rootBone ? *rootBone : transform();
  return local.Transformed(space.localToWorld());
}

void SkinnedMeshRenderer::ComputeSkinMatrices(std::vector<Mat4>& out) const {
  out.clear();
  const size_t n = mesh ? mesh->bindPoses.size() : 0;
  for (size_t i = 0; i < n; ++i)
    out.push_back(i < bones.size() && bones[i] ? bones[i]->localToWorld() * mesh->bindPoses[i] : Mat4(1.f));
}
