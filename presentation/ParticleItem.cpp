/*
 * Replays one pooled particle effect at a given place through the ParticleEffect and Transform
 * looked up in Awake. Calls that need the effect do nothing when the object has none, while moving
 * and scaling rely on Awake having run.
 */
#include "presentation/ParticleItem.h"

#include "engine/GameObject.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/SkinnedMeshRenderer.h"

void ParticleItem::Awake() {
  thisTransform = &transform();
  prt = gameObject().GetComponent<ParticleEffect>();
}

void ParticleItem::Play() {
  if (!prt) return;
  prt->Stop(true, true);
  prt->Play(true);
}

void ParticleItem::Play(int count) {
  if (!prt) return;
  // An effect made without bursts gets one at the start of its cycle.
  if (prt->burstCount < 1) {
    prt->burstCount = 1;
    prt->bursts[0].time = 0.f;
  }
  // Burst 0 alone is rewritten. The count stays on the effect, so a later Play() without a count
  // uses it again.
  prt->bursts[0].count = count;
  Play();
}

void ParticleItem::Stop(bool clear) {
  if (prt) prt->Stop(true, clear);
}

void ParticleItem::Position(const Vec3& value) { thisTransform->SetPosition(value); }

void ParticleItem::Scale(float value) { thisTransform->SetLocalScale(Vec3(value)); }

void ParticleItem::SetShape(std::shared_ptr<const Mesh> mesh) {
  if (!prt) return;
  prt->shape = ParticleEffect::Shape::Mesh;
  // Drops the renderer of an earlier SetSkinnedMesh, so the item no longer depends on that
  // renderer's lifetime.
  prt->shapeRenderer = nullptr;
  prt->shapeMesh = std::move(mesh);
}

void ParticleItem::SetSkinnedMesh(SkinnedMeshRenderer* renderer) {
  if (!prt) return;
  prt->shape = ParticleEffect::Shape::Mesh;
  prt->shapeRenderer = renderer;
}
