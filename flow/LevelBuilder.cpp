// Sections: 1. shared meshes and materials, and the kinds this game builds; 2. trees and roots.
#include "flow/LevelBuilder.h"

#include <map>
#include <memory>
#include <set>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/QuotedText.h"
#include "engine/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/Primitives.h"
#include "engine/render/TextMesh.h"
#include "flow/LevelInfo.h"
#include "flow/ObjectInstance.h"
#include "flow/SeasonInfo.h"
#include "flow/StaticCombine.h"
#include "level/BonusCube.h"
#include "level/BonusSphere.h"
#include "level/ChineseVisibility.h"
#include "level/EnemyStatic.h"
#include "level/FinishCircle.h"
#include "level/FinishPos.h"
#include "level/FlyTrigger.h"
#include "level/GameEnemy.h"
#include "level/ItemCoin.h"
#include "level/ItemJump.h"
#include "level/ItemKey.h"
#include "level/JumpTrigger.h"
#include "level/ObjectBreak.h"
#include "level/ObjectHide.h"
#include "level/ObjectMoving.h"
#include "level/ObjectReset.h"
#include "level/PieceModels.h"
#include "level/PushableProp.h"
#include "level/ShieldTrigger.h"
#include "level/TrapBall.h"
#include "level/TrapPush.h"
#include "level/Tumbleweed.h"
#include "level/WaterSplash.h"
#include "presentation/EventDecoration.h"
#include "presentation/EventDecorationLogic.h"
#include "presentation/GameLayers.h"
#include "presentation/ShaderManager.h"
#include "presentation/SkinCatalogue.h"
#include "runner/CheckpointBlock.h"
#include "runner/GameTeammate.h"
#include "runner/SkinModels.h"

namespace {

// One build: the resource's name for messages and templates, the kinds already warned about,
// and the meshes and materials shared by its objects. Template copies made later keep using it.
struct BuildContext {
  std::string resource;
  std::set<std::string, std::less<>> warned;
  std::map<std::string, std::shared_ptr<const Mesh>, std::less<>> meshes;
  std::map<std::tuple<float, float, float, float>, std::shared_ptr<Material>> materials;
  std::vector<LevelObject> templates;
  // Reset hooks of the tree being built, bound once it is complete.
  std::vector<std::pair<ObjectReset*, const std::vector<ResetBinding>*>> hooks;
  // The object whose children are being placed; null at the root.
  const LevelObject* parent = nullptr;
  // Placements and renderers named by id anywhere in the file, resolved with the hooks.
  std::vector<std::pair<Transform**, const std::string*>> placements;
  std::vector<std::pair<std::vector<MeshRenderer*>*, const std::vector<std::string>*>> renderers;
};

// ---- 1. the kinds -------------------------------------------------------------------------

using KindFn = void (*)(GameObject&, const LevelObject&, BuildContext&);

std::shared_ptr<const Mesh> MeshNamed(BuildContext& ctx, const std::string& name) {
  auto it = ctx.meshes.find(name);
  if (it != ctx.meshes.end()) return it->second;
  std::shared_ptr<const Mesh> m;
  if (name == "sphere") m = primitives::Sphere(0.5f);
  else if (name == "cylinder") m = primitives::Cylinder(0.5f, 1.f);
  else if (name == "cone") m = primitives::Cone(0.5f, 1.f);
  else if (name == "capsule") m = primitives::Capsule(0.25f, 1.f);
  else if (name == "plane") m = primitives::Plane(1.f, 1.f, 1);
  else m = primitives::Box(Vec3(1.f));
  ctx.meshes.emplace(name, m);
  return m;
}

std::shared_ptr<Material> MaterialFor(BuildContext& ctx, const Vec4& c) {
  auto& m = ctx.materials[{c.r, c.g, c.b, c.a}];
  if (!m) {
    m = Material::Create("Standard", c);
    m->SetTransparent(c.a < 1.f);
    // Level scenery takes the sky's colours and the fog.
    if (ShaderManager::Instance) ShaderManager::Instance->Adopt(m);
  }
  return m;
}

void BuildMesh(GameObject& o, const LevelObject& lo, BuildContext& ctx) {
  o.AddComponent<MeshRenderer>(MeshNamed(ctx, lo.Text("mesh")), MaterialFor(ctx, lo.Color("color")));
  const std::string& collider = lo.Text("collider");
  if (collider == "box") o.AddComponent<BoxCollider>();
  else if (collider == "sphere") o.AddComponent<SphereCollider>();
}

void BuildNothing(GameObject&, const LevelObject&, BuildContext&) {}
void BuildStaticCombine(GameObject& o, const LevelObject&, BuildContext&) { o.AddComponent<StaticCombine>(); }
void BuildFinishPos(GameObject& o, const LevelObject&, BuildContext&) { o.AddComponent<FinishPos>(); }
void BuildEventDecorationLogic(GameObject& o, const LevelObject&, BuildContext&) { o.AddComponent<EventDecorationLogic>(); }
void BuildEventDecoration(GameObject& o, const LevelObject&, BuildContext&) { o.AddComponent<EventDecoration>(); }
// A landing circle: a painted disc with a white rim, a trigger column from below the ground to
// 8 above it (the hull of a 16-sided prism), its label lying flat at its centre and its hit
// effect, a burst upwards. The column is tall because a throw comes down almost straight (the
// drag has taken nearly all its forward speed) and a full-power throw is still a few units up
// when the flight's 10 s run out: it counts for the circle it is falling into.
void BuildFinishCircle(GameObject& o, const LevelObject& lo, BuildContext& ctx) {
  const float radius = lo.Number("radius");
  const bool coins = lo.Text("type") == "coins";
  const Vec4 fill = coins ? Vec4(0.25f, 0.8f, 1.f, 1.f) : Vec4(1.f, 0.82f, 0.2f, 1.f);
  const Quat none(1.f, 0.f, 0.f, 0.f);
  auto disc = MeshBuilder()
                  .AddCylinder(math::Compose(Vec3(0.f, 0.03f, 0.f), none, Vec3(1.f)), radius, 0.02f, Vec4(1.f), 32)
                  .AddCylinder(math::Compose(Vec3(0.f, 0.05f, 0.f), none, Vec3(1.f)), radius * 0.88f, 0.02f, fill, 32)
                  .Build("finish circle");
  o.AddComponent<MeshRenderer>(disc, MaterialFor(ctx, Vec4(1.f))).castShadows = false;
  constexpr int Sides = 16;
  Vec3 hull[Sides * 2];
  for (int i = 0; i < Sides; ++i) {
    const float a = glm::two_pi<float>() * float(i) / float(Sides);
    hull[i] = Vec3(std::cos(a) * radius, -0.5f, std::sin(a) * radius);
    hull[i + Sides] = Vec3(hull[i].x, 8.f, hull[i].z);
  }
  auto& trigger = o.AddComponent<MeshCollider>();
  trigger.SetPoints(hull, Sides * 2);
  trigger.SetTrigger(true);

  GameObject& label = o.world().CreateObject("Label", &o.transform);
  auto& text = label.AddComponent<TextMesh>();
  text.characterSize = radius * 0.45f;
  text.color = Vec4(0.1f, 0.12f, 0.2f, 1.f);
  text.SetSharedMaterial(MaterialFor(ctx, Vec4(1.f)));
  text.castShadows = false;
  text.transform().SetLocalPosition(Vec3(0.f, 0.07f, 0.f));

  GameObject& hit = o.world().CreateObject("Hit", &o.transform);
  hit.transform.SetLocalEulerAngles(Vec3(-90.f, 0.f, 0.f));
  auto& prt = hit.AddComponent<ParticleEffect>();
  prt.maxParticles = 48;
  prt.bursts[0] = {0.f, 48};
  prt.burstCount = 1;
  prt.startLifetime = {0.6f, 1.1f};
  prt.startSpeed = {6.f, 11.f};
  prt.startSize = {0.5f, 0.9f};
  prt.startColorMin = fill;
  prt.gravityModifier = 0.8f;
  prt.endAlpha = 0.f;
  prt.shape = ParticleEffect::Shape::Cone;
  prt.coneAngle = 35.f;
  prt.radius = radius * 0.5f;
  prt.simulationSpace = ParticleEffect::Space::World;

  auto& circle = o.AddComponent<FinishCircle>();
  circle.type = coins ? CircleType::coins : CircleType::mul;
  circle.prt = &prt;
}
void BuildObjectInstance(GameObject& o, const LevelObject& lo, BuildContext& ctx) {
  auto& oi = o.AddComponent<ObjectInstance>();
  oi.templateObject = ctx.resource + "#" + lo.Text("templateObject");
  oi.isEmpty = lo.Flag("isEmpty");
}

// The object named `id` below t (ids are unique in a file), or nullptr.
Transform* FindBelow(Transform& t, const std::string& id) {
  for (Transform* c : t.children()) {
    if (c->gameObject().name == id) return c;
    if (Transform* found = FindBelow(*c, id)) return found;
  }
  return nullptr;
}

// A character standing on the lane (a defender, a teammate): a kinematic body (dynamic while
// running) that turns only by its own moves. A body's solid colliders meet the world with the
// body object's layer, so the object is on the feet layer: its one solid part, the feet, stands
// on the ground and pushes nothing else (a teammate running beside the runner never shoves it).
// Its body contact, a trigger capsule tagged like the character, sits on the child "Body" on
// the default layer, where the runner, teammates and obstacles meet it; a pusher as large
// knocks props about. Returns the contact.
CapsuleCollider& BuildFeetAndBody(GameObject& o) {
  o.layer = GameLayers::EnemyFeet;
  auto& rb = o.AddComponent<RigidBody>();
  rb.mass = 1.f;
  rb.friction = 0.f;
  rb.constraints = FreezeRotation;
  rb.isKinematic = true;
  auto& feet = o.AddComponent<SphereCollider>();
  feet.SetRadius(0.5f);
  feet.SetCenter(Vec3(0.f, 0.5f, 0.f));
  GameObject& body = o.world().CreateObject("Body", &o.transform);
  body.tag = o.tag;
  auto& contact = body.AddComponent<CapsuleCollider>();
  contact.SetTrigger(true);
  contact.SetRadius(0.7f);
  contact.SetHeight(3.f);
  contact.SetCenter(Vec3(0.f, 1.5f, 0.f));
  PushableProp::AddPusher(o, contact.radius(), contact.height());
  return contact;
}

void BuildGameEnemy(GameObject& o, const LevelObject& lo, BuildContext&) {
  CapsuleCollider& contact = BuildFeetAndBody(o);
  auto& enemy = o.AddComponent<GameEnemy>();
  enemy.col = &contact;
  const std::string& type = lo.Text("type");
  enemy.type = type == "stay" ? EnemyType::stay : (type == "checkpoint" ? EnemyType::checkpoint : EnemyType::run);
}

// The pickup zone rides beside the body contact.
void BuildGameTeammate(GameObject& o, const LevelObject&, BuildContext&) {
  CapsuleCollider& contact = BuildFeetAndBody(o);
  auto& zone = contact.gameObject().AddComponent<SphereCollider>();
  zone.SetTrigger(true);
  zone.SetRadius(SkinModels::TeammateZoneRadius);
  zone.SetCenter(Vec3(0.f, 1.f, 0.f));
  auto& mate = o.AddComponent<GameTeammate>();
  mate.col = &contact;
  mate.col_trigger = &zone;
}

// A dummy: a trigger capsule the runner and teammates run into, on a part that tips over.
void BuildEnemyStatic(GameObject& o, const LevelObject& lo, BuildContext&) {
  auto& capsule = o.AddComponent<CapsuleCollider>();
  capsule.SetTrigger(true);
  capsule.SetRadius(0.6f);
  capsule.SetHeight(5.f);
  capsule.SetCenter(Vec3(0.f, 2.5f, 0.f));
  auto& blocker = o.AddComponent<EnemyStatic>();
  blocker.bodyTransform = FindBelow(o.transform, lo.Text("bodyTransform"));
  blocker.timeStop = lo.Number("timeStop");
  blocker.speed = lo.Number("speed");
}

BoxCollider& AddZone(GameObject& o, const Vec3& centre, const Vec3& size) {
  auto& zone = o.AddComponent<BoxCollider>();
  zone.SetTrigger(true);
  zone.SetCenter(centre);
  zone.SetSize(size);
  return zone;
}

// The approach zone first, then the line: the block tells them apart by component order.
void BuildCheckpointBlock(GameObject& o, const LevelObject& lo, BuildContext&) {
  AddZone(o, lo.Vector("approachCenter"), lo.Vector("approachSize"));
  AddZone(o, lo.Vector("lineCenter"), lo.Vector("lineSize"));
  auto& block = o.AddComponent<CheckpointBlock>();
  block.jumpsTransform = FindBelow(o.transform, lo.Text("jumpsTransform"));
  if (Transform* marker = FindBelow(o.transform, lo.Text("objCheckpoint"))) block.objCheckpoint = &marker->gameObject();
}

void BuildItemCoin(GameObject& o, const LevelObject&, BuildContext&) {
  PieceModels::Coin(o);
  o.AddComponent<ItemCoin>();
}
void BuildItemKey(GameObject& o, const LevelObject&, BuildContext&) {
  PieceModels::Key(o);
  o.AddComponent<ItemKey>();
}
void BuildShieldTrigger(GameObject& o, const LevelObject&, BuildContext&) {
  PieceModels::Shield(o);
  o.AddComponent<ShieldTrigger>();
}
void BuildFlyTrigger(GameObject& o, const LevelObject& lo, BuildContext&) {
  PieceModels::Balloon(o);
  auto& fly = o.AddComponent<FlyTrigger>();
  fly.fly_time = lo.Number("fly_time");
  fly.fly_power = lo.Number("fly_power");
}
// The pad's jump zone is its JumpTrigger child, built before it.
void BuildItemJump(GameObject& o, const LevelObject&, BuildContext&) {
  PieceModels::Pad(o);
  auto& pad = o.AddComponent<ItemJump>();
  pad.mat_basicJump = SkinCatalogue::Instance->mat_basicJump;
  pad.mat_activeJump = SkinCatalogue::Instance->mat_activeJump;
}
// A zone on a pad is drawn by the pad; one standing alone draws its own ramp.
void BuildJumpTrigger(GameObject& o, const LevelObject& lo, BuildContext& ctx) {
  PieceModels::JumpZone(o, lo.Number("radius"), !(ctx.parent && ctx.parent->kind == "ItemJump"));
  o.AddComponent<JumpTrigger>().jumpForce = lo.Number("jumpForce");
}

// A prop: its mesh, its collider and a dynamic body on its own object, on the props' layer.
template <class Prop, class Shape>
void BuildProp(GameObject& o, const LevelObject& lo, BuildContext& ctx, const char* mesh) {
  o.layer = GameLayers::Props;
  o.AddComponent<MeshRenderer>(MeshNamed(ctx, mesh), MaterialFor(ctx, lo.Color("color")));
  o.AddComponent<Shape>();
  o.AddComponent<RigidBody>();
  o.AddComponent<Prop>();
}
void BuildBonusCube(GameObject& o, const LevelObject& lo, BuildContext& ctx) {
  BuildProp<BonusCube, BoxCollider>(o, lo, ctx, "box");
}
void BuildBonusSphere(GameObject& o, const LevelObject& lo, BuildContext& ctx) {
  BuildProp<BonusSphere, SphereCollider>(o, lo, ctx, "sphere");
}
void BuildTumbleweed(GameObject& o, const LevelObject&, BuildContext&) {
  o.layer = GameLayers::Props;
  PieceModels::Tumbleweed(o);
  o.AddComponent<Tumbleweed>();
}
// The water's surface, as wide and long as the object's scale, and its trigger.
void BuildWaterSplash(GameObject& o, const LevelObject& lo, BuildContext& ctx) {
  o.AddComponent<MeshRenderer>(MeshNamed(ctx, "box"), MaterialFor(ctx, lo.Color("color"))).castShadows = false;
  o.AddComponent<BoxCollider>().SetTrigger(true);
  o.AddComponent<WaterSplash>();
}
void BuildObjectHide(GameObject& o, const LevelObject&, BuildContext&) { o.AddComponent<ObjectHide>(); }
void BuildChineseVisibility(GameObject& o, const LevelObject& lo, BuildContext&) {
  o.AddComponent<ChineseVisibility>().shouldBeShown = lo.Flag("shouldBeShown");
}

// The obstacle's breakable, on the object carrying its body (or on the obstacle itself), where
// the runner's contact finds it.
ObjectBreak& AddBreak(GameObject& o, const LevelObject& lo) {
  auto& b = o.AddComponent<ObjectBreak>();
  b.break_id = lo.Integer("break_id");
  return b;
}

RigidBody& AddKinematicBody(GameObject& o) {
  auto& rb = o.AddComponent<RigidBody>();
  rb.isKinematic = true;
  return rb;
}

// An obstacle's look and its trigger, the part the runner and teammates run into.
void AddBlock(GameObject& o, const LevelObject& lo, BuildContext& ctx) {
  o.AddComponent<MeshRenderer>(MeshNamed(ctx, lo.Text("mesh")), MaterialFor(ctx, lo.Color("color")));
  o.AddComponent<BoxCollider>().SetTrigger(true);
}

void BuildObjectBreak(GameObject& o, const LevelObject& lo, BuildContext& ctx) {
  AddBlock(o, lo, ctx);
  ObjectBreak& b = AddBreak(o, lo);
  ctx.renderers.push_back({&b.rends_additional, &lo.Ids("rends_additional")});
}

// Solid parts of a flying trap: they roll and slide on the ground only (the body's object is on
// the feet layer), so the trap harms only through its trigger.
template <class Shape>
Shape& AddSolid(GameObject& parent) {
  GameObject& solid = parent.world().CreateObject("Solid", &parent.transform);
  return solid.AddComponent<Shape>();
}

// The ball on its mount: the hit collider, the activation zone reaching out to the runner, and
// a solid core it rolls on; a leather ball with white stripes.
void BuildTrapBall(GameObject& o, const LevelObject& lo, BuildContext& ctx) {
  const float radius = lo.Number("hitRadius");
  o.layer = GameLayers::EnemyFeet;
  auto& rb = AddKinematicBody(o);
  rb.mass = 10.f;
  const Quat none(1.f, 0.f, 0.f, 0.f);
  auto ball = MeshBuilder()
                  .AddSphere(math::Compose(Vec3(0.f), none, Vec3(1.f)), radius, lo.Color("color"))
                  .AddCylinder(math::Compose(Vec3(0.f), none, Vec3(1.f)), radius * 1.01f, radius * 0.12f, Vec4(1.f), 24)
                  .Build("trap ball");
  o.AddComponent<MeshRenderer>(ball, MaterialFor(ctx, Vec4(1.f)));
  GameObject& hit = o.world().CreateObject("Hit", &o.transform);
  hit.tag = o.tag;
  auto& hitCol = hit.AddComponent<SphereCollider>();
  hitCol.SetTrigger(true);
  hitCol.SetRadius(radius);
  GameObject& zone = o.world().CreateObject("Zone", &o.transform);
  auto& zoneCol = zone.AddComponent<SphereCollider>();
  zoneCol.SetTrigger(true);
  zoneCol.SetRadius(lo.Number("activationRadius"));
  AddSolid<SphereCollider>(o).SetRadius(radius);
  AddBreak(o, lo);
  o.AddComponent<TrapBall>();
}

// The launcher's block starts out of view (scale 0) and grows into its model's size; the model
// child carries the level's scale, the look and the trigger.
void BuildTrapPush(GameObject& o, const LevelObject& lo, BuildContext& ctx) {
  o.layer = GameLayers::EnemyFeet;
  GameObject& model = o.world().CreateObject("Model", &o.transform);
  model.tag = o.tag;
  model.transform.SetLocalScale(lo.scale);
  o.transform.SetLocalScale(Vec3(0.f));
  AddBlock(model, lo, ctx);
  AddSolid<BoxCollider>(model).SetSize(Vec3(0.9f));
  auto& rb = AddKinematicBody(o);
  rb.mass = 5.f;
  AddBreak(o, lo);
  auto& trap = o.AddComponent<TrapPush>();
  trap.pushForce = lo.Number("pushForce");
  trap.time_reload = lo.Number("time_reload");
  trap.start_delay = lo.Number("start_delay");
  trap.randomValues = lo.Flag("randomValues");
  ctx.placements.push_back({&trap.targetPos, &lo.Text("targetPos")});
}

void BuildObjectMoving(GameObject& o, const LevelObject& lo, BuildContext& ctx) {
  AddKinematicBody(o);
  AddBlock(o, lo, ctx);
  AddBreak(o, lo);
  auto& m = o.AddComponent<ObjectMoving>();
  m.isMove = lo.Flag("isMove");
  m.isRot = lo.Flag("isRot");
  m.isRotX = lo.Flag("isRotX");
  m.isRotY = lo.Flag("isRotY");
  m.speed = lo.Number("speed");
  m.time_delay = lo.Number("time_delay");
  m.timer_delay = lo.Number("timer_delay");
  m.timeChanging = lo.Flag("timeChanging");
  m.time_change_to = lo.Number("time_change_to");
  m.time_change_back = lo.Number("time_change_back");
  ctx.placements.push_back({&m.trans_target, &lo.Text("trans_target")});
}

// Bound once the whole tree stands, since a hook may name any object of the file.
void BuildObjectReset(GameObject& o, const LevelObject& lo, BuildContext& ctx) {
  ctx.hooks.push_back({&o.AddComponent<ObjectReset>(), &lo.Bindings("objEvent")});
}

struct KindBuilder {
  const char* kind;
  KindFn build;
};
// Add a row when a level object kind gets its component.
constexpr KindBuilder kBuilders[] = {
    {"Transform", BuildNothing},
    {"MeshRenderer", BuildMesh},
    {"StaticCombine", BuildStaticCombine},
    {"ObjectInstance", BuildObjectInstance},
    {"FinishPos", BuildFinishPos},
    {"GameEnemy", BuildGameEnemy},
    {"GameTeammate", BuildGameTeammate},
    {"EnemyStatic", BuildEnemyStatic},
    {"FinishCircle", BuildFinishCircle},
    {"CheckpointBlock", BuildCheckpointBlock},
    {"ObjectReset", BuildObjectReset},
    {"ItemCoin", BuildItemCoin},
    {"ItemKey", BuildItemKey},
    {"ShieldTrigger", BuildShieldTrigger},
    {"FlyTrigger", BuildFlyTrigger},
    {"ItemJump", BuildItemJump},
    {"JumpTrigger", BuildJumpTrigger},
    {"BonusCube", BuildBonusCube},
    {"BonusSphere", BuildBonusSphere},
    {"Tumbleweed", BuildTumbleweed},
    {"WaterSplash", BuildWaterSplash},
    {"ObjectHide", BuildObjectHide},
    {"ChineseVisibility", BuildChineseVisibility},
    {"TrapBall", BuildTrapBall},
    {"TrapPush", BuildTrapPush},
    {"ObjectMoving", BuildObjectMoving},
    {"ObjectBreak", BuildObjectBreak},
    {"EventDecorationLogic", BuildEventDecorationLogic},
    {"EventDecoration", BuildEventDecoration},
};

KindFn FindBuilder(std::string_view kind) {
  for (const KindBuilder& b : kBuilders)
    if (kind == b.kind) return b.build;
  return nullptr;
}

// ---- 2. trees -----------------------------------------------------------------------------

void Fill(GameObject& o, const LevelObject& lo, KindFn build, const std::shared_ptr<BuildContext>& ctx);

// False when the kind is skipped.
bool Place(World& w, Transform* parent, const LevelObject& lo, const std::shared_ptr<BuildContext>& ctx) {
  const KindFn build = FindBuilder(lo.kind);
  if (!build) {
    if (ctx->warned.insert(lo.kind).second)
      Log::Warning("%s: skipped objects of kind %s, not built by this game", Quoted(ctx->resource).c_str(),
                   Quoted(lo.kind).c_str());
    return false;
  }
  Fill(w.CreateObject(lo.id, parent), lo, build, ctx);
  return true;
}

void Fill(GameObject& o, const LevelObject& lo, KindFn build, const std::shared_ptr<BuildContext>& ctx) {
  o.name = lo.id;
  o.transform.SetLocalPosition(lo.position);
  o.transform.SetLocalEulerAngles(lo.rotation);
  o.transform.SetLocalScale(lo.scale);
  if (!lo.tag.empty()) o.tag = lo.tag;
  o.layer = lo.layer == "Terrain" ? GameLayers::Terrain : GameLayers::Default;
  const LevelObject* outer = ctx->parent;
  ctx->parent = &lo;
  for (const LevelObject& child : lo.children) Place(o.world(), &o.transform, child, ctx);
  ctx->parent = outer;
  build(o, lo, *ctx);
  if (!lo.active) o.SetActive(false);
}

void IndexByName(GameObject& o, std::map<std::string_view, GameObject*>& byName) {
  byName.emplace(o.name, &o);
  for (Transform* c : o.transform.children()) IndexByName(c->gameObject(), byName);
}

// Binds the hooks placed below scope to the objects they name there, and gives the objects
// built below it the placements and renderers they name. Objects of kinds not built are absent:
// bindings and names of them are dropped here with one warning per tree.
void LinkTree(GameObject& scope, BuildContext& ctx) {
  if (ctx.hooks.empty() && ctx.placements.empty() && ctx.renderers.empty()) return;
  std::map<std::string_view, GameObject*> byName;
  IndexByName(scope, byName);
  const auto named = [&byName](const std::string& id) {
    const auto it = byName.find(id);
    return it == byName.end() ? nullptr : it->second;
  };
  int unbound = 0;
  for (const auto& [hook, bindings] : ctx.hooks) {
    for (const ResetBinding& b : *bindings) {
      GameObject* target = named(b.target);
      if (!target || !hook->Bind(*target, b.operation, b.value)) ++unbound;
    }
  }
  int missing = 0;
  for (const auto& [field, id] : ctx.placements) {
    GameObject* target = named(*id);
    *field = target ? &target->transform : nullptr;
    if (!target) ++missing;
  }
  for (const auto& [field, ids] : ctx.renderers) {
    for (const std::string& id : *ids) {
      if (GameObject* target = named(id)) target->GetComponents(*field);
      else ++missing;
    }
  }
  ctx.hooks.clear();
  ctx.placements.clear();
  ctx.renderers.clear();
  if (unbound > 0)
    Log::Warning("%s: %d reset bindings left out, their objects or operations are not built by this game",
                 ctx.resource.c_str(), unbound);
  if (missing > 0)
    Log::Warning("%s: %d named objects left out, their kinds are not built by this game", ctx.resource.c_str(),
                 missing);
}

void RegisterTemplates(World& w, const std::shared_ptr<BuildContext>& ctx) {
  for (const LevelObject& t : ctx->templates) {
    const LevelObject* entry = &t;
    w.templates.Register(ctx->resource + "#" + t.id, [ctx, entry](GameObject& root) {
      if (const KindFn build = FindBuilder(entry->kind)) {
        Fill(root, *entry, build, ctx);
        LinkTree(root, *ctx);
      } else if (ctx->warned.insert(entry->kind).second) {
        Log::Warning("%s: skipped objects of kind %s, not built by this game", Quoted(ctx->resource).c_str(),
                     Quoted(entry->kind).c_str());
      }
    });
  }
}

template <class Info>
GameObject* BuildRoot(World& w, const std::vector<LevelObject>& templates, const std::vector<LevelObject>& objects,
                      const std::string& resource, Transform* parent, Info*& info) {
  auto ctx = std::make_shared<BuildContext>();
  ctx->resource = resource;
  ctx->templates = templates;
  RegisterTemplates(w, ctx);
  w.BeginBuild();
  GameObject& root = w.CreateObject(resource.substr(resource.rfind('/') + 1), parent);
  for (const LevelObject& lo : objects) Place(w, &root.transform, lo, ctx);
  LinkTree(root, *ctx);
  info = &root.AddComponent<Info>();
  w.EndBuild();
  return &root;
}

}  // namespace

namespace LevelBuilder {

bool Builds(std::string_view kind) { return FindBuilder(kind) != nullptr; }

GameObject* BuildLevel(World& world, const LevelData& level, const std::string& resource, Transform* parent) {
  LevelInfo* info = nullptr;
  return BuildRoot(world, level.templates, level.objects, resource, parent, info);
}

GameObject* BuildSeason(World& world, const SeasonData& season, const std::string& resource, Transform* parent) {
  SeasonInfo* info = nullptr;
  // The country is set before the tree initialises, so nothing below can read a stale one.
  world.BeginBuild();
  GameObject* root = BuildRoot(world, season.templates, season.objects, resource, parent, info);
  info->country = SeasonCountry(season.country);
  world.EndBuild();
  return root;
}

}  // namespace LevelBuilder
