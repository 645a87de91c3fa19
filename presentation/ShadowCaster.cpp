/*
 * Lays a character's blob shadow on the terrain. PlaceShadow casts the ray, moves the quad to the
 * nearest hit and derives its scale from the drop. ShadowActive combines the character's wish with
 * the quality rule and switches renderer and update together, while ShadowUpdate leaves the
 * renderer alone.
 */
#include "presentation/ShadowCaster.h"

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/RenderComponent.h"
#include "presentation/GameLayers.h"
#include "presentation/LookQuality.h"
#include "state/GameData.h"

void ShadowCaster::Awake() {
  if (shadow) {
    shadowRenderer = shadow->GetComponent<RenderComponent>();
    shadowTransform = &shadow->transform;
  }
  PlaceShadow();
  SetEnabled(false);
}

void ShadowCaster::Update() { PlaceShadow(); }

void ShadowCaster::ShadowActive(bool value) {
  wanted_ = value;
  // With no game data loaded, the shadow is judged at high quality.
  const int quality = GameData::data ? GameData::data->settings_quality : LookQuality::High;
  const bool shown = value && LookQuality::ShadowShown(quality, Rank());
  if (shadowRenderer) shadowRenderer->SetEnabled(shown);
  SetEnabled(shown);
}

void ShadowCaster::RefreshQuality() {
  // A shadow the character has switched off stays off whatever the new quality.
  if (wanted_) ShadowActive(true);
}

int ShadowCaster::Rank() const {
  for (const Transform* t = transform().parent(); t; t = t->parent()) {
    const GameObject& o = t->gameObject();
    if (o.CompareTag("teammate")) return 1;
    if (o.CompareTag("enm")) return 2;
    if (o.CompareTag("Player")) return 0;
  }
  return 0;
}

void ShadowCaster::ShadowUpdate(bool value) { SetEnabled(value); }

void ShadowCaster::PlaceShadow() {
  if (!shadowTransform) return;
  ray_count = world().physics().Raycast(transform().position(), vector_down, raycastHits.data(), RayHits,
                                        fadeoutDistance, GameLayers::Mask(GameLayers::Terrain));
  prevScaleValue = scaleValue;
  if (ray_count == 0) {
    scaleValue = 0.f;
    ApplyScale();
    return;
  }
  // Hits are compared rather than taken in buffer order, so the nearest ground wins.
  dist = NearestStart;
  for (int i = 0; i < ray_count; ++i)
    if (raycastHits[size_t(i)].distance < dist) {
      dist = raycastHits[size_t(i)].distance;
      rayID = i;
    }
  const RaycastHit& hit = raycastHits[size_t(rayID)];
  vector_up.y = floorMargin;
  shadowTransform->SetPosition(hit.point + vector_up);
  const float h = fadeoutDistance - floorMargin;
  // With h = 5.95, ground 3.475 below gives (3.475 - 5.95) / (1 - 5.95) = 0.5, half size. The test
  // for 1 avoids dividing by zero.
  scaleValue = h == 1.f ? 0.f : math::Clamp01((dist - h) / (1.f - h));
  ApplyScale();
  if (alignWithNormal) transform().SetRotation(math::FromToRotation(vector_up, hit.normal));
}

void ShadowCaster::ApplyScale() {
  if (scaleValue != prevScaleValue) shadowTransform->SetLocalScale(Vec3(scaleValue));
}
