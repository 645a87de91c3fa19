// The game scene's finish zone, built on the object the level flow places at the level's
// finish marker (the goal line; the lane's end zone lies 5 to 360 units beyond it, where a
// fresh arm's throws come down): the touchdown trigger across the lane, the ground from the end
// zone on to 600 past the line as one "block" trigger (a thrown ball that lands off the
// circles, or past the end zone from a strong arm, ends its flight there), goal posts at the
// back of the end zone, and confetti along the goal line. The landing circles are the level's
// own (FinishObject.h).
#include <array>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEffect.h"
#include "level/FinishObject.h"
#include "scene/GameSceneParts.h"

namespace {

constexpr float LaneWidth = 44.f;
constexpr float EndZoneStart = 5.f, EndZoneLength = 355.f;
constexpr float GroundEnd = 600.f;

const std::array<Vec4, 6> kConfetti = {{{1.f, 0.84f, 0.2f, 1.f},
                                        {0.25f, 0.6f, 1.f, 1.f},
                                        {1.f, 0.3f, 0.35f, 1.f},
                                        {0.3f, 0.9f, 0.45f, 1.f},
                                        {1.f, 1.f, 1.f, 1.f},
                                        {0.8f, 0.4f, 1.f, 1.f}}};

void Confetti(World& w, GameObject& zone, int i, const Vec4& color) {
  GameObject& o = w.CreateObject("Confetti" + std::to_string(i), &zone.transform);
  const float x = -15.f + 6.f * float(i);
  o.transform.SetLocalPosition(Vec3(x, 0.5f, 2.f));
  // A cone along +z turned to shoot upwards.
  o.transform.SetLocalEulerAngles(Vec3(-90.f, 0.f, 0.f));
  auto& p = o.AddComponent<ParticleEffect>();
  p.duration = 1.5f;
  p.maxParticles = 40;
  p.bursts[0] = {0.f, 40};
  p.burstCount = 1;
  p.startLifetime = {1.f, 1.6f};
  p.startSpeed = {8.f, 14.f};
  p.startSize = {0.5f, 0.9f};
  p.startColorMin = color;
  p.startColorMax = Vec4(1.f);
  p.gravityModifier = 0.6f;
  p.endAlpha = 0.f;
  p.shape = ParticleEffect::Shape::Cone;
  p.coneAngle = 20.f;
  p.radius = 0.5f;
  p.simulationSpace = ParticleEffect::Space::World;
}

void GoalPosts(World& w, GameObject& zone) {
  GameObject& o = w.CreateObject("GoalPosts", &zone.transform);
  o.transform.SetLocalPosition(Vec3(0.f, 0.f, EndZoneStart + EndZoneLength));
  const Vec4 yellow(1.f, 0.85f, 0.15f, 1.f);
  const Quat none(1.f, 0.f, 0.f, 0.f);
  MeshBuilder b;
  b.AddCylinder(math::Compose(Vec3(0.f, 1.5f, 0.f), none, Vec3(1.f)), 0.25f, 3.f, yellow)
      .AddBox(math::Compose(Vec3(0.f, 3.f, 0.f), none, Vec3(1.f)), Vec3(11.f, 0.4f, 0.4f), yellow)
      .AddCylinder(math::Compose(Vec3(-5.5f, 6.f, 0.f), none, Vec3(1.f)), 0.2f, 6.f, yellow)
      .AddCylinder(math::Compose(Vec3(5.5f, 6.f, 0.f), none, Vec3(1.f)), 0.2f, 6.f, yellow);
  o.AddComponent<MeshRenderer>(b.Build("goal posts"), Material::Create("Standard"));
}

}  // namespace

void BuildFinishZone(World& w, GameObject& zone) {
  auto& touchdown = zone.AddComponent<BoxCollider>();
  touchdown.SetTrigger(true);
  touchdown.SetCenter(Vec3(0.f, 2.f, 2.f));
  touchdown.SetSize(Vec3(LaneWidth, 4.f, 4.f));

  GameObject& ground = w.CreateObject("EndZoneGround", &zone.transform);
  ground.tag = "block";
  auto& floor = ground.AddComponent<BoxCollider>();
  floor.SetTrigger(true);
  floor.SetCenter(Vec3(0.f, 0.1f, (EndZoneStart + GroundEnd) * 0.5f));
  floor.SetSize(Vec3(LaneWidth, 0.2f, GroundEnd - EndZoneStart));

  GoalPosts(w, zone);
  for (size_t i = 0; i < kConfetti.size(); ++i) Confetti(w, zone, int(i), kConfetti[i]);
  zone.AddComponent<FinishObject>();
}
