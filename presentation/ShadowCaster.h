// One character's blob shadow: a flat quad (`shadow`) laid on the ground under this object by
// one downward ray, shrinking as the ground falls away and gone when there is none within
// `fadeoutDistance`.
//
// Placement runs once on initialisation and then every frame while this component is enabled
// (its per-frame update), which it is only while ShadowCasterUpdate sees the quad on screen or
// ShadowActive / ShadowUpdate has switched it on. Nothing is allocated: the ray fills a fixed
// buffer, and the quad's scale is written only when it changes.
//
// The graphics quality keeps or drops a character's shadow by its rank (LookQuality): the
// character is the nearest tagged object above the caster ("teammate" 1, "enm" 2, else 0).
//
// Scale: with h = fadeoutDistance - floorMargin, full size while the ground is 1 unit or less
// below this object, shrinking linearly to nothing at h (h of exactly 1 gives no shadow).
#pragma once

#include <array>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/physics/RaycastHit.h"

class GameObject;
class RenderComponent;
class Transform;

class ShadowCaster : public Component {
 public:
  static constexpr int RayHits = 3;
  // A hit this far or farther is never chosen.
  static constexpr float NearestStart = 16.f;

  // The quad, set by the template; its renderer and transform are taken on initialisation.
  GameObject* shadow = nullptr;
  RenderComponent* shadowRenderer = nullptr;
  Transform* shadowTransform = nullptr;
  float fadeoutDistance = 6.f;   // the ray length
  float floorMargin = 0.05f;     // height of the quad above the ground
  bool alignWithNormal = false;  // turn this object onto the ground's slope

  float scaleValue = 0.f;
  float prevScaleValue = 0.f;
  float dist = 0.f;
  std::array<RaycastHit, RayHits> raycastHits{};
  int ray_count = 0;
  int rayID = 0;
  Vec3 vector_down{0.f, -1.f, 0.f};
  Vec3 vector_up{0.f, 1.f, 0.f};  // its y is floorMargin from the first placement on

  void Awake() override;
  void Update() override;

  // Shows or hides the quad, switching the per-frame update with it; shown only where the
  // graphics quality keeps this character's shadow.
  void ShadowActive(bool value);
  // After a quality change: a shadow its character shows is shown or hidden by the new rule.
  void RefreshQuality();
  int Rank() const;
  // Switches only the per-frame update.
  void ShadowUpdate(bool value);

 private:
  bool wanted_ = false;  // what the character last asked of ShadowActive (nothing yet: false)
  void PlaceShadow();
  // Writes the quad's scale only when it changed.
  void ApplyScale();
};
