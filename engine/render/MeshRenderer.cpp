/*
 * Stores the shared mesh and fills slot 0 only when a material is given.
 */
#include "engine/render/MeshRenderer.h"

MeshRenderer::MeshRenderer(std::shared_ptr<const Mesh> m, std::shared_ptr<Material> mat)
    : RenderComponent(Kind::Mesh), mesh(std::move(m)) {
  if (mat) SetSharedMaterial(std::move(mat));
}
