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
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "flow/GameLayers.h"
#include "flow/LevelInfo.h"
#include "flow/ObjectInstance.h"
#include "flow/SeasonInfo.h"
#include "flow/StaticCombine.h"
#include "level/FinishPos.h"

namespace {

// One build: the resource's name for messages and templates, the kinds already warned about,
// and the meshes and materials shared by its objects. Template copies made later keep using it.
struct BuildContext {
  std::string resource;
  std::set<std::string, std::less<>> warned;
  std::map<std::string, std::shared_ptr<const Mesh>, std::less<>> meshes;
  std::map<std::tuple<float, float, float, float>, std::shared_ptr<Material>> materials;
  std::vector<LevelObject> templates;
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
void BuildObjectInstance(GameObject& o, const LevelObject& lo, BuildContext& ctx) {
  auto& oi = o.AddComponent<ObjectInstance>();
  oi.templateObject = ctx.resource + "#" + lo.Text("templateObject");
  oi.isEmpty = lo.Flag("isEmpty");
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
  for (const LevelObject& child : lo.children) Place(o.world(), &o.transform, child, ctx);
  build(o, lo, *ctx);
  if (!lo.active) o.SetActive(false);
}

void RegisterTemplates(World& w, const std::shared_ptr<BuildContext>& ctx) {
  for (const LevelObject& t : ctx->templates) {
    const LevelObject* entry = &t;
    w.templates.Register(ctx->resource + "#" + t.id, [ctx, entry](GameObject& root) {
      if (const KindFn build = FindBuilder(entry->kind)) {
        Fill(root, *entry, build, ctx);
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
