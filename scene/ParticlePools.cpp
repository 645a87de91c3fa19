// The eight world-space effect pools of the game scene, numbered as docs/effects.md lists them.
// Every item is a short burst (no loop, no rate): its first emitter sits on the item's own object
// (ParticleItem::prt), the others on children, and ParticleItem plays them together.
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleEffect.h"
#include "presentation/ParticleItem.h"
#include "presentation/ParticleManager.h"
#include "runner/SkinModels.h"
#include "scene/RunnerScene.h"

namespace {

using Shape = ParticleEffect::Shape;
using Range = ParticleEffect::Range;

// One emitter of an effect: its sprite (SceneRenderer's names), colour range, burst size, life,
// speed and size ranges, size and alpha at end of life, gravity, emission shape, and the tint
// its colour turns to over its life. Cones and hemispheres open upwards.
struct Emitter {
  const char* sprite;
  Vec4 colorMin, colorMax;
  int count;
  Range lifetime, speed, size;
  float endSize, endAlpha, gravity;
  Shape shape;
  float radius, coneAngle;
  Vec3 endTint{1.f};
};

struct Pool {
  const char* name;
  int items;
  std::vector<Emitter> emitters;
};

const Vec4 White{1.f};

std::vector<Pool> Pools() {
  const Vec4 team = SkinModels::TeammateKit(0).jersey;
  return {
      {"Tackle", 3,
       {{"dot", {0.55f, 0.48f, 0.38f, 0.8f}, {0.8f, 0.75f, 0.65f, 0.6f}, 14, {0.5f, 0.9f}, {2.f, 4.f}, {0.5f, 0.9f},
         2.2f, 0.f, 0.2f, Shape::Hemisphere, 0.4f, 0.f, {0.6f, 0.55f, 0.5f}},
        {"star", {1.f, 0.9f, 0.2f, 1.f}, {1.f, 1.f, 0.7f, 1.f}, 8, {0.5f, 0.7f}, {4.f, 6.f}, {0.35f, 0.5f}, 0.3f,
         0.f, 0.6f, Shape::Sphere, 0.3f, 0.f}}},
      {"Coin", 4,
       {{"spark", {1.f, 0.8f, 0.15f, 1.f}, {1.f, 0.95f, 0.5f, 1.f}, 12, {0.3f, 0.5f}, {3.f, 5.f}, {0.3f, 0.45f}, 0.f,
         0.3f, 0.f, Shape::Sphere, 0.2f, 0.f, {1.f, 0.55f, 0.25f}},
        {"star", {1.f, 0.85f, 0.3f, 1.f}, White, 4, {0.5f, 0.5f}, {0.5f, 1.f}, {0.5f, 0.7f}, 0.2f, 0.f, 0.f,
         Shape::Sphere, 0.3f, 0.f}}},
      {"Checkpoint", 2,
       {{"disc", {1.f, 0.2f, 0.25f, 1.f}, {1.f, 0.9f, 0.2f, 1.f}, 30, {1.2f, 1.8f}, {8.f, 11.f}, {0.2f, 0.35f}, 1.f,
         0.6f, 1.f, Shape::Cone, 3.f, 30.f},
        {"disc", {0.2f, 0.5f, 1.f, 1.f}, {0.3f, 1.f, 0.4f, 1.f}, 30, {1.2f, 1.8f}, {8.f, 11.f}, {0.2f, 0.35f}, 1.f,
         0.6f, 1.f, Shape::Cone, 3.f, 30.f},
        {"ring", {1.f, 1.f, 1.f, 0.9f}, {1.f, 1.f, 1.f, 0.9f}, 1, {0.6f, 0.6f}, {0.f, 0.f}, {2.f, 2.f}, 4.5f, 0.f,
         0.f, Shape::Sphere, 0.f, 0.f}}},
      {"Teammate", 3,
       {{"dot", team, White, 16, {0.4f, 0.7f}, {2.f, 3.5f}, {0.6f, 1.f}, 2.f, 0.f, 0.f, Shape::Sphere, 0.5f, 0.f}}},
      {"Splash", 3,
       {{"dot", {0.25f, 0.55f, 1.f, 0.9f}, {0.7f, 0.9f, 1.f, 0.9f}, 24, {0.6f, 1.f}, {5.f, 8.f}, {0.15f, 0.3f}, 0.5f,
         0.4f, 1.5f, Shape::Cone, 0.5f, 35.f, {1.2f, 1.1f, 1.f}},
        {"ring", {0.6f, 0.85f, 1.f, 0.8f}, {0.6f, 0.85f, 1.f, 0.8f}, 1, {0.7f, 0.7f}, {0.f, 0.f}, {1.5f, 1.5f}, 4.f,
         0.f, 0.f, Shape::Sphere, 0.f, 0.f}}},
      {"Kick", 3,
       {{"star", White, White, 10, {0.5f, 0.8f}, {5.f, 8.f}, {0.5f, 0.8f}, 0.3f, 0.f, 0.3f, Shape::Sphere, 0.3f, 0.f},
        {"spark", White, {1.f, 0.95f, 0.7f, 1.f}, 12, {0.2f, 0.35f}, {8.f, 12.f}, {0.4f, 0.6f}, 0.f, 0.2f, 0.f,
         Shape::Sphere, 0.2f, 0.f, {1.f, 0.75f, 0.3f}}}},
      {"Pickup", 2,
       {{"spark", {0.2f, 0.95f, 1.f, 1.f}, {0.8f, 1.f, 1.f, 1.f}, 14, {0.3f, 0.5f}, {3.f, 5.f}, {0.3f, 0.45f}, 0.f,
         0.3f, 0.f, Shape::Sphere, 0.3f, 0.f, {0.35f, 0.55f, 1.f}},
        {"star", {0.3f, 1.f, 1.f, 1.f}, White, 5, {0.5f, 0.6f}, {0.5f, 1.f}, {0.5f, 0.7f}, 0.2f, 0.f, 0.f,
         Shape::Sphere, 0.4f, 0.f}}},
      {"Damage", 2,
       {{"dot", {1.f, 0.15f, 0.1f, 0.8f}, {1.f, 0.15f, 0.1f, 0.8f}, 1, {0.25f, 0.25f}, {0.f, 0.f}, {2.5f, 2.5f}, 1.6f,
         0.f, 0.f, Shape::Sphere, 0.f, 0.f},
        {"spark", {1.f, 0.1f, 0.05f, 1.f}, {1.f, 0.55f, 0.2f, 1.f}, 14, {0.3f, 0.5f}, {4.f, 7.f}, {0.3f, 0.5f}, 0.f,
         0.2f, 0.f, Shape::Sphere, 0.3f, 0.f, {0.55f, 0.15f, 0.1f}}}},
  };
}

void AddEmitter(GameObject& o, const Emitter& e) {
  // Turned in world space: a child emitter must not add its item's turn to its own.
  if (e.shape == Shape::Cone || e.shape == Shape::Hemisphere) o.transform.SetEulerAngles(Vec3(-90.f, 0.f, 0.f));
  auto& p = o.AddComponent<ParticleEffect>();
  p.duration = 1.f;
  p.loop = false;
  p.maxParticles = 2 * e.count;  // room for a larger Play(count)
  p.startLifetime = e.lifetime;
  p.startSpeed = e.speed;
  p.startSize = e.size;
  p.startColorMin = e.colorMin;
  p.startColorMax = e.colorMax;
  p.gravityModifier = e.gravity;
  p.simulationSpace = ParticleEffect::Space::World;
  p.endSize = e.endSize;
  p.endAlpha = e.endAlpha;
  p.endTint = e.endTint;
  p.bursts[0] = {0.f, e.count};
  p.burstCount = 1;
  p.shape = e.shape;
  p.radius = e.radius;
  p.coneAngle = e.coneAngle;
  p.material = Material::Create("Particle");
  p.material->name = e.sprite;
}

}  // namespace

void BuildParticlePools(World& w) {
  GameObject& root = w.CreateObject("Particles");
  std::vector<Transform*> roots;
  for (const Pool& pool : Pools()) {
    GameObject& poolRoot = w.CreateObject(pool.name, &root.transform);
    roots.push_back(&poolRoot.transform);
    for (int i = 0; i < pool.items; ++i) {
      GameObject& item = w.CreateObject(std::string(pool.name) + std::to_string(i), &poolRoot.transform);
      AddEmitter(item, pool.emitters[0]);
      item.AddComponent<ParticleItem>();
      for (size_t e = 1; e < pool.emitters.size(); ++e)
        AddEmitter(w.CreateObject(pool.emitters[e].sprite, &item.transform), pool.emitters[e]);
    }
  }
  root.AddComponent<ParticleManager>().transforms = std::move(roots);
}
