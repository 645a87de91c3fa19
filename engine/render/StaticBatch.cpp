/*
 * Gathers the mesh renderers under a root, sorts their submeshes into groups by material, layer
 * and shadow flag, and builds one child object per group. Originals are marked batched_ once their
 * geometry is in a batch, and that mark keeps a second call from merging them again.
 */
#include "engine/render/StaticBatch.h"

#include <vector>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderWorld.h"

namespace {
// Renderers drawn alike end in one batch: same material, layer (camera masks) and shadow flag.
struct Group {
  std::shared_ptr<Material> material;
  int layer;
  bool castShadows;
  MeshBuilder builder;
  std::vector<MeshRenderer*> members;
};
}  // namespace

int StaticBatch::Combine(GameObject& root) {
  World& world = root.world();
  std::vector<MeshRenderer*> found;
  root.GetComponentsInChildren(found);
  const Mat4 toRoot = root.transform.worldToLocal();
  std::vector<Group> groups;
  for (MeshRenderer* r : found) {
    if (!r->enabled() || !r->mesh || r->batched_) continue;
    const Mat4 at = toRoot * r->transform().localToWorld();
    // A renderer without materials still gets one slot, which takes the default material.
    const int slots = std::max(r->materialCount(), 1);
    for (int s = 0; s < slots; ++s) {
      std::shared_ptr<Material> mat = s < r->materialCount() ? r->materials()[size_t(s)] : nullptr;
      if (!mat) mat = world.render().defaultMaterial();
      const int layer = r->gameObject().layer;
      Group* g = nullptr;
      // g points into groups, and emplace_back may move the elements, so it is looked up afresh
      // for each slot.
      for (Group& candidate : groups)
        if (candidate.material == mat && candidate.layer == layer && candidate.castShadows == r->castShadows)
          g = &candidate;
      if (!g) g = &groups.emplace_back(Group{mat, layer, r->castShadows, {}, {}});
      g->builder.Append(*r->mesh, r->mesh->GetSubMesh(s), at);
      // The slots of one renderer come in a row, so comparing with the last member is enough to
      // list it once per group.
      if (g->members.empty() || g->members.back() != r) g->members.push_back(r);
    }
  }
  for (Group& g : groups) {
    GameObject& batch = world.CreateObject("Combined Mesh", &root.transform);
    batch.layer = g.layer;
    auto& renderer = batch.AddComponent<MeshRenderer>(g.builder.Build("Combined Mesh"), g.material);
    renderer.castShadows = g.castShadows;
    for (MeshRenderer* r : g.members) r->batched_ = true;
  }
  return int(groups.size());
}
