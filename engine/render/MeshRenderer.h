// Draws a shared mesh with the object's transform.
#pragma once

#include "engine/render/RenderComponent.h"

class MeshRenderer : public RenderComponent {
 public:
  MeshRenderer() : RenderComponent(Kind::Mesh) {}
  MeshRenderer(std::shared_ptr<const Mesh> m, std::shared_ptr<Material> mat);

  std::shared_ptr<const Mesh> mesh;
  const Mesh* drawMesh() const override { return mesh.get(); }
};
