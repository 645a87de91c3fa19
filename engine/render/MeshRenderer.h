// Draws a shared mesh with the object's transform.
#pragma once

#include <cstdint>

#include "engine/render/RenderComponent.h"

class MeshRenderer : public RenderComponent {
 public:
  MeshRenderer() : RenderComponent(Kind::Mesh) {}
  MeshRenderer(std::shared_ptr<const Mesh> m, std::shared_ptr<Material> mat);

  std::shared_ptr<const Mesh> mesh;
  const Mesh* drawMesh() const override { return mesh.get(); }
  // Kept between frames: most of the scene stands still, and visibility asks every frame.
  Bounds worldBounds() const override;

 private:
  // What the kept bounds were carried from: the transform's revision and the mesh's own bounds.
  mutable std::uint64_t boundsRevision_ = 0;
  mutable Bounds meshBounds_;
  mutable Bounds worldBounds_;
  mutable bool boundsKept_ = false;
};
