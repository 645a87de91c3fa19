#include "engine/render/MeshRenderer.h"

#include <cstring>

#include "engine/GameObject.h"

MeshRenderer::MeshRenderer(std::shared_ptr<const Mesh> m, std::shared_ptr<Material> mat)
    : RenderComponent(Kind::Mesh), mesh(std::move(m)) {
  if (mat) SetSharedMaterial(std::move(mat));
}

Bounds MeshRenderer::worldBounds() const {
  const Mesh* m = mesh.get();
  if (!m) return Bounds{};
  const std::uint64_t revision = transform().revision();
  // Compared by value, bit for bit: a mesh in the place of a freed one may have other bounds.
  if (!boundsKept_ || revision != boundsRevision_ || std::memcmp(&m->bounds, &meshBounds_, sizeof meshBounds_) != 0) {
    worldBounds_ = m->bounds.Transformed(drawMatrix());
    meshBounds_ = m->bounds;
    boundsRevision_ = revision;
    boundsKept_ = true;
  }
  return worldBounds_;
}
