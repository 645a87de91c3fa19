// The touchdown's timing bar: five coloured zones on a quarter arc (red, orange, the green
// perfect band [40, 50) degrees, orange, red) and a needle, drawn unlit so they read over any
// field. The needle's angle 45 points straight up, so the arc stands symmetric over the bar's
// origin. The model is scaled by the "power_line" controller ("stay" hidden, "show", "hide").
#include <array>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/anim/Animator.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "runner/PowerLine.h"
#include "scene/RunnerScene.h"

namespace {

constexpr float Radius = 4.f;
constexpr float Band = 0.8f;
constexpr float Depth = 0.1f;
constexpr float SegmentStep = 2.5f;  // degrees per box of a zone
// The arc's own turn: needle angle 45 is up.
constexpr float ArcTurn = -45.f;

struct Zone {
  float from, to;  // needle degrees
  Vec4 color;
};
const std::array<Zone, 5> kZones = {{
    {0.f, 25.f, Vec4(0.9f, 0.15f, 0.12f, 1.f)},
    {25.f, 40.f, Vec4(1.f, 0.6f, 0.1f, 1.f)},
    {PowerLine::PerfectMin, PowerLine::PerfectMax, Vec4(0.2f, 0.85f, 0.25f, 1.f)},
    {50.f, 65.f, Vec4(1.f, 0.6f, 0.1f, 1.f)},
    {65.f, 90.f, Vec4(0.9f, 0.15f, 0.12f, 1.f)},
}};

std::shared_ptr<const Mesh> ZoneMesh(const Zone& z) {
  MeshBuilder b;
  const float chord = Radius * glm::radians(SegmentStep) * 1.05f;
  for (float a = z.from; a < z.to; a += SegmentStep) {
    const float mid = std::min(a + SegmentStep * 0.5f, z.to);
    const Quat q = math::Euler(0.f, 0.f, mid);
    b.AddBox(math::Compose(q * Vec3(0.f, Radius, 0.f), q, Vec3(1.f)), Vec3(chord, Band, Depth));
  }
  return b.Build("power zone");
}

}  // namespace

void BuildPowerLine(World& w, Transform& squad) {
  GameObject& root = w.CreateObject("PowerLine", &squad);
  GameObject& model = w.CreateObject("Model", &root.transform);
  // Hidden until the controller first poses it.
  model.transform.SetLocalScale(Vec3(0.f));
  GameObject& arc = w.CreateObject("Arc", &model.transform);
  arc.transform.SetLocalEulerAngles(Vec3(0.f, 0.f, ArcTurn));

  auto& line = root.AddComponent<PowerLine>();
  const auto neutral = Material::Create("Unlit", Vec4(0.5f, 0.5f, 0.5f, 1.f));
  for (size_t i = 0; i < kZones.size(); ++i) {
    GameObject& zone = w.CreateObject("Zone" + std::to_string(i), &arc.transform);
    auto& r = zone.AddComponent<MeshRenderer>(ZoneMesh(kZones[i]), neutral);
    r.castShadows = false;
    line.mats[i] = Material::Create("Unlit", kZones[i].color);
  }
  GameObject& needle = w.CreateObject("Needle", &arc.transform);
  line.trans_range = &needle.transform;
  const float length = Radius + Band;
  auto mesh = MeshBuilder()
                  .AddBox(math::Compose(Vec3(0.f, length * 0.5f, -Depth), Quat(1.f, 0.f, 0.f, 0.f), Vec3(1.f)),
                          Vec3(0.22f, length, Depth), Vec4(1.f))
                  .AddSphere(math::Compose(Vec3(0.f, 0.f, -Depth), Quat(1.f, 0.f, 0.f, 0.f), Vec3(1.f)), 0.32f,
                             Vec4(1.f))
                  .Build("power needle");
  needle.AddComponent<MeshRenderer>(mesh, Material::Create("Unlit", Vec4(0.1f, 0.1f, 0.12f, 1.f))).castShadows = false;

  auto& anim = root.AddComponent<Animator>();
  anim.SetController("power_line");
  anim.rig = &model.transform;
  // The bar pops up and away in real time while the game is slowed.
  anim.unscaledTime = true;
  anim.SetEnabled(false);
}
