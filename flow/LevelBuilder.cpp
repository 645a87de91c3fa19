// Sections: 1. shared meshes and materials, and the kinds this game builds; 2. trees and roots.
#include "flow/LevelBuilder.h"

#include <map>
#include <memory>
#include <set>

#include "engine/GameObject.h"
#include "engine/Log.h"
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
#include "flow/GameLayers.h"
#include "flow/LevelInfo.h"
#include "flow/ObjectInstance.h"
#include "flow/SeasonInfo.h"
#include "flow/StaticCombine.h"
#include "level/EnemyStatic.h"
#include "level/FinishCircle.h"
#include "level/FinishPos.h"
#include "level/GameEnemy.h"
#include "level/ObjectReset.h"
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
// A landing circle: a painted disc with a white rim, a trigger reaching from below the ground
// to above a rolling ball (the hull of a 16-sided prism), its label lying flat at its centre
// and its hit effect, a burst upwards.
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
    hull[i + Sides] = Vec3(hull[i].x, 1.5f, hull[i].z);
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
// the default layer, where the runner, teammates and obstacles meet it. Returns the contact.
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
      Log::Warning("%s: skipped objects of kind %s, not built by this game", ctx->resource.c_str(), lo.kind.c_str());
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
  for (const LevelObject& child : lo.children) Place(o.world(), &o.transform, child, ctx);
  build(o, lo, *ctx);
  if (!lo.active) o.SetActive(false);
}

void IndexByName(GameObject& o, std::map<std::string_view, GameObject*>& byName) {
  byName.emplace(o.name, &o);
  for (Transform* c : o.transform.children()) IndexByName(c->gameObject(), byName);
}

// Binds the hooks placed below scope to the objects they name there. Objects of kinds not
// built are absent, and bindings to them are dropped here with one warning per tree.
void BindHooks(GameObject& scope, BuildContext& ctx) {
  if (ctx.hooks.empty()) return;
  std::map<std::string_view, GameObject*> byName;
  IndexByName(scope, byName);
  int unbound = 0;
  for (const auto& [hook, bindings] : ctx.hooks) {
    for (const ResetBinding& b : *bindings) {
      const auto it = byName.find(b.target);
      if (it == byName.end() || !hook->Bind(*it->second, b.operation, b.value)) ++unbound;
    }
  }
  ctx.hooks.clear();
  if (unbound > 0)
    Log::Warning("%s: %d reset bindings left out, their objects or operations are not built by this game",
                 ctx.resource.c_str(), unbound);
}

void RegisterTemplates(World& w, const std::shared_ptr<BuildContext>& ctx) {
  for (const LevelObject& t : ctx->templates) {
    const LevelObject* entry = &t;
    w.templates.Register(ctx->resource + "#" + t.id, [ctx, entry](GameObject& root) {
      if (const KindFn build = FindBuilder(entry->kind)) {
        Fill(root, *entry, build, ctx);
        BindHooks(root, *ctx);
      } else if (ctx->warned.insert(entry->kind).second) {
        Log::Warning("%s: skipped objects of kind %s, not built by this game", ctx->resource.c_str(),
                     entry->kind.c_str());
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
  BindHooks(root, *ctx);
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
