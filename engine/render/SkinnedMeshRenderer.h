// A mesh deformed by bone transforms: vertex v is drawn at
//   sum_k weight_k * (bones[index_k]->localToWorld() * mesh.bindPoses[index_k]) * v,
// so the draw matrix is identity and the skin matrices carry everything.
#pragma once

#include <vector>

#include "engine/render/RenderComponent.h"

class Transform;

class SkinnedMeshRenderer : public RenderComponent {
 public:
  SkinnedMeshRenderer() : RenderComponent(Kind::SkinnedMesh) {}

  std::shared_ptr<const Mesh> mesh;
  std::vector<Transform*> bones;  // one per bind pose
  // Bounds in rootBone's space (the object's when null); defaults to the mesh's bounds.
  Transform* rootBone = nullptr;
  Bounds localBounds;

  const Mesh* drawMesh() const override { return mesh.get(); }
  Mat4 drawMatrix() const override { return Mat4(1.f); }
  Bounds worldBounds() const override;
  // Writes one matrix per bone into out (cleared; reserve it once to keep this allocation-free).
  // A missing bone or bind pose gives identity.
  void ComputeSkinMatrices(std::vector<Mat4>& out) const;
};
