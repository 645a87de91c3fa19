/*
 * Keeps a renderer's material slots and answers where it is drawn and whether it is seen.
 * materials_ and instanced_ must stay the same length, as a slot's flag tells whether its material
 * is this renderer's own copy. Both setters clear the flag, and material() sets it.
 */
#include "engine/render/RenderComponent.h"

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/render/RenderWorld.h"

void RenderComponent::Awake() { world().render().Register(*this); }
void RenderComponent::OnDestroy() { world().render().Unregister(*this); }

bool RenderComponent::isVisible() const {
  if (!watched_) world().render().Watch(const_cast<RenderComponent&>(*this));
  return isVisible_;
}

Mat4 RenderComponent::drawMatrix() const { return transform().localToWorld(); }

Bounds RenderComponent::worldBounds() const {
  const Mesh* m = drawMesh();
  return m ? m->bounds.Transformed(drawMatrix()) : Bounds{};
}

const Material* RenderComponent::sharedMaterial(int slot) const {
  return slot >= 0 && slot < int(materials_.size()) ? materials_[size_t(slot)].get() : nullptr;
}

Material& RenderComponent::material(int slot) {
  if (slot < 0) slot = 0;
  // Asking for slot 2 of a one-material renderer makes three slots and leaves slot 1 null.
  if (size_t(slot) >= materials_.size()) {
    materials_.resize(size_t(slot) + 1);
    instanced_.resize(materials_.size(), false);
  }
  auto& m = materials_[size_t(slot)];
  if (!instanced_[size_t(slot)]) {
    m = m ? std::make_shared<Material>(*m) : std::make_shared<Material>();
    instanced_[size_t(slot)] = true;
  }
  return *m;
}

void RenderComponent::SetSharedMaterial(std::shared_ptr<Material> m, int slot) {
  if (slot < 0) slot = 0;
  if (size_t(slot) >= materials_.size()) {
    materials_.resize(size_t(slot) + 1);
    instanced_.resize(materials_.size(), false);
  }
  materials_[size_t(slot)] = std::move(m);
  // Without this reset, material() would hand out the shared material itself and a change would
  // reach its other users.
  instanced_[size_t(slot)] = false;
}

void RenderComponent::SetMaterials(std::vector<std::shared_ptr<Material>> ms) {
  materials_ = std::move(ms);
  instanced_.assign(materials_.size(), false);
}
