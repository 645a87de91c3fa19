// Base of everything the scene draws: a mesh with one material per sub-mesh, a shadow-casting
// flag, world bounds and the visibility the world computes each frame (step 7).
//
// Materials: materials() are the shared ones; material(i) makes this renderer's own copy of
// slot i on first use and returns it from then on, so changing it leaves the shared one (and
// every other renderer using it) as it was. SetSharedMaterial puts a shared one back.
//
// A renderer registers with RenderWorld on Awake and leaves on OnDestroy; one that is disabled,
// on an inactive object, or folded into a static batch is not drawn, and the first two count
// as invisible.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/render/Bounds.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

class RenderComponent : public Component {
 public:
  enum class Kind { Mesh, SkinnedMesh, Sprite };

  void Awake() override;
  void OnDestroy() override;

  Kind kind() const { return kind_; }
  virtual const Mesh* drawMesh() const = 0;
  // The matrix the mesh is drawn with (the object's, for most renderers).
  virtual Mat4 drawMatrix() const;
  // The mesh's bounds carried into world space; empty without a mesh.
  virtual Bounds worldBounds() const;

  bool castShadows = true;
  // Set by RenderWorld::UpdateVisibility against the main camera. Asking is reading: from the
  // first question on, the pass keeps this renderer's answer (see RenderWorld).
  bool isVisible() const;
  // Drawn as part of a static batch instead of on its own (visibility still tracked).
  bool batched() const { return batched_; }

  const std::vector<std::shared_ptr<Material>>& materials() const { return materials_; }
  int materialCount() const { return int(materials_.size()); }
  const Material* sharedMaterial(int slot = 0) const;
  // This renderer's own copy of slot (created on first use; slot 0 is created if empty).
  Material& material(int slot = 0);
  void SetSharedMaterial(std::shared_ptr<Material> m, int slot = 0);
  void SetMaterials(std::vector<std::shared_ptr<Material>> ms);

 protected:
  explicit RenderComponent(Kind kind) : kind_(kind) {}

 private:
  friend class RenderWorld;
  friend class StaticBatch;
  Kind kind_;
  bool isVisible_ = false;
  bool watched_ = false;       // something reads isVisible_, so the pass keeps it
  std::uint64_t sequence_ = 0;  // order of registration with RenderWorld; 0 before
  bool batched_ = false;
  std::vector<std::shared_ptr<Material>> materials_;
  std::vector<bool> instanced_;
};
