#include "scene/RunnerScene.h"

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEffect.h"
#include "level/PushableProp.h"
#include "presentation/CameraImpulse.h"
#include "presentation/CameraManager.h"
#include "presentation/VirtualCamera.h"
#include "run/GameResults.h"
#include "run/IngameFail.h"
#include "run/IngameLogic.h"
#include "runner/BallRagdoll.h"
#include "runner/CameraFollow.h"
#include "runner/ControlManager.h"
#include "runner/GamePlayer.h"
#include "runner/MainPlayer.h"
#include "runner/RunnerTrace.h"
#include "runner/SkinModels.h"
#include "runner/StartControl.h"
#include "scene/GameSceneParts.h"
#include "state/StaticValues.h"

namespace {

constexpr float PusherRadius = 0.7f;
constexpr float PusherHeight = 2.4f;

ParticleEffect& Effect(World& w, GameObject& parent, const char* name, const Vec4& color, float rate, bool loop) {
  GameObject& o = w.CreateObject(name, &parent.transform);
  auto& p = o.AddComponent<ParticleEffect>();
  p.loop = loop;
  p.duration = 1.f;
  p.rateOverTime = rate;
  p.maxParticles = 48;
  p.startLifetime = {0.3f, 0.5f};
  p.startSpeed = {0.5f, 1.5f};
  p.startSize = {0.2f, 0.4f};
  p.startColorMin = color;
  p.startColorMax = Vec4(1.f, 1.f, 1.f, color.a);
  p.endSize = 0.2f;
  p.endAlpha = 0.f;
  p.radius = 0.4f;
  p.simulationSpace = ParticleEffect::Space::World;
  return p;
}

void BuildSquad(World& w) {
  GameObject& squad = w.CreateObject("Squad");
  squad.AddComponent<MainPlayer>();
  GameObject& runner = w.CreateObject("Player", &squad.transform);
  runner.tag = "Player";
  auto& rb = runner.AddComponent<RigidBody>();
  rb.mass = 1.f;
  // The runner is driven to its speed every step; ground friction would only brake it.
  rb.friction = 0.f;
  rb.constraints = FreezeRotation;
  rb.interpolate = true;
  rb.isKinematic = true;
  auto& capsule = runner.AddComponent<CapsuleCollider>();
  capsule.SetRadius(0.45f);
  capsule.SetHeight(2.f);
  capsule.SetCenter(Vec3(0.f, 1.f, 0.f));
  capsule.SetEnabled(false);
  // Wider than the body, so it reaches a prop before the body's own contact holds the two apart.
  PushableProp::AddPusher(runner, PusherRadius, PusherHeight);
  runner.AddComponent<GamePlayer>();
  // The order is the runner's prts: trail, fire rush, protection aura.
  Effect(w, runner, "Trail", Vec4(1.f, 1.f, 1.f, 0.5f), 30.f, true);
  Effect(w, runner, "FireRush", Vec4(1.f, 0.45f, 0.1f, 0.9f), 60.f, true);
  Effect(w, runner, "Aura", Vec4(0.4f, 0.8f, 1.f, 0.6f), 20.f, true);
  BuildPowerLine(w, squad.transform);
}

// The physical ball, parked: it is drawn (and its collider shaped) with the carried ball's
// look whenever the ball leaves the hands, and at the runner's scale, as big as in its hand.
// It starts dressed as ball skin 0, so a throw with that look (or one of as many points)
// finds its material slot and its hull's storage ready and allocates nothing.
void BuildBall(World& w) {
  std::shared_ptr<const Mesh> mesh;
  std::shared_ptr<Material> material;
  if (GameObject* skin = w.Instantiate(SkinModels::BallTemplate(0))) {
    if (auto* r = skin->GetComponentInChildren<MeshRenderer>(true)) {
      mesh = r->mesh;
      if (r->materialCount() > 0) material = r->materials()[0];
    }
    w.DestroyImmediate(*skin);
  }
  GameObject& ball = w.CreateObject("BallRagdoll");
  ball.transform.SetLocalScale(Vec3(GamePlayer::Scale));
  auto& rb = ball.AddComponent<RigidBody>();
  rb.mass = 0.4f;
  rb.isKinematic = true;
  rb.interpolate = true;
  auto& hull = ball.AddComponent<MeshCollider>();
  if (mesh) hull.SetPoints(mesh->positions);
  hull.SetEnabled(false);
  GameObject& model = w.CreateObject("Model", &ball.transform);
  auto& look = model.AddComponent<MeshRenderer>(mesh, material);
  look.castShadows = false;
  look.SetEnabled(false);
  ball.AddComponent<BallRagdoll>().mesh = mesh;
}

void BuildCamera(World& w) {
  // The target moves in its late update before the virtual camera's (creation order).
  GameObject& target = w.CreateObject("CameraTarget");
  target.AddComponent<CameraFollow>();

  GameObject& rig = w.CreateObject("Cameras");
  GameObject& main = w.CreateObject("MainCamera", &rig.transform);
  main.tag = "MainCamera";
  auto& camera = main.AddComponent<Camera>();
  camera.farClipPlane = 200.f;
  GameObject& sky = w.CreateObject("Sky", &main.transform);
  sky.transform.SetLocalPosition(Vec3(0.f, 0.f, camera.farClipPlane - 0.1f));

  GameObject& virt = w.CreateObject("GameCamera", &rig.transform);
  auto& vc = virt.AddComponent<VirtualCamera>();
  vc.follow = &target.transform;
  vc.output = &camera;
  vc.body.followOffset = StaticValues::CameraMenuOffset;
  vc.aim.trackedObjectOffset = StaticValues::CameraGameRotate;
  vc.lens.farClipPlane = camera.farClipPlane;
  // Shake 0: the ball landing, a heavy thump; shake 1: a tackle or the results, a short jolt.
  auto& land = w.CreateObject("ShakeLand", &rig.transform).AddComponent<CameraImpulse>();
  land.amplitude = 0.8f;
  land.frequency = 9.f;
  land.duration = 0.6f;
  auto& jolt = w.CreateObject("ShakeHit", &rig.transform).AddComponent<CameraImpulse>();
  jolt.direction = glm::normalize(Vec3(1.f, 1.f, 0.f));
  jolt.amplitude = 0.5f;
  jolt.frequency = 14.f;
  jolt.duration = 0.35f;

  auto& manager = rig.AddComponent<CameraManager>();
  manager.trans_sky = &sky.transform;
}

}  // namespace

void BuildRunnerObjects(World& w) {
  // The runner's pusher meets props alone only by the layers' rules.
  SetUpLayers(w);
  w.BeginBuild();
  SkinModels::Register(w);
  GameObject& controls = w.CreateObject("Controls");
  controls.AddComponent<ControlManager>();
  controls.AddComponent<StartControl>();
  BuildParticlePools(w);
  BuildBall(w);
  BuildBreakPools(w);
  BuildSquad(w);
  BuildCamera(w);
  GameObject& ingame = w.CreateObject("Ingame");
  IngameLogic& logic = ingame.AddComponent<IngameLogic>();
  ingame.AddComponent<RunnerTrace>();
  IngameFail& fail = ingame.AddComponent<IngameFail>();
  GameResults& results = w.CreateObject("Results").AddComponent<GameResults>();
  if (GameObject* hud = w.Find("UI/IngameHUD/Content")) LayoutIngameHUD(w, *hud, logic);
  GameObject* top = w.Find("UI/GameHUD/Content");
  GameObject* currency = w.Find("UI/GameCurrency/Content");
  if (top && currency) LayoutGameHUD(w, *top, *currency);
  if (GameObject* flights = w.Find("UI/IngameCollections/Content")) LayoutIngameCollections(w, *flights, logic);
  if (GameObject* rush = w.Find("UI/IngameFireRush/Content")) LayoutIngameFireRush(w, *rush);
  if (GameObject* word = w.Find("UI/IngamePerfect/Content")) {
    LayoutIngamePerfect(w, *word);
    LayoutTapHint(w, *word);
  }
  if (GameObject* help = w.Find("UI/Help/Content")) LayoutHelp(w, *help);
  if (GameObject* stars = w.Find("UI/IngameStars/Content")) LayoutIngameStars(w, *stars, fail);
  if (GameObject* panel = w.Find("UI/GameResults/Content")) LayoutGameResults(w, *panel, results);
  w.EndBuild();
}
