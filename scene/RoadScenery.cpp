// The road of the game scene in its two lengths, for normal and chase levels, each with the
// side colliders that keep the runner on the lane. The level flow switches between them.
#include <cmath>
#include <memory>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "flow/LevelManager.h"
#include "meta/ProgressLogic.h"
#include "scene/GameSceneParts.h"
#include "scene/UIKit.h"

namespace {

using roads::ChaseLength;
using roads::NormalLength;
using roads::Start;
constexpr float KerbX = LevelManager::FieldHalfWidth;  // just outside the lane's ground
constexpr float SideWidth = 2.f;
constexpr float PieceLength = 100.f;

GameObject& Road(World& w, Transform& parent, const char* name, float length, const std::shared_ptr<Material>& kerb) {
  GameObject& road = w.CreateObject(name, &parent);
  for (int side = -1; side <= 1; side += 2) {
    GameObject& k = w.CreateObject(side < 0 ? "kerb_left" : "kerb_right", &road.transform);
    k.transform.SetLocalPosition({float(side) * KerbX, 0.25f, Start + length * 0.5f});
    k.transform.SetLocalScale({1.f, 0.5f, length});
    k.AddComponent<MeshRenderer>(primitives::Box(), kerb);
  }
  return road;
}

// Each side in pieces no longer than the ground's: against one box the whole road long, the
// physics takes the runner's contact normal from a centre hundreds of units away and now and
// then turns it outwards, and the wall itself shoves a runner pressed against it through.
void SideColliders(World& w, Transform& parent, const char* name, float length, std::vector<GameObject*>& out) {
  const int pieces = int(std::ceil(length / PieceLength));
  const float piece = length / float(pieces);
  for (int side = -1; side <= 1; side += 2)
    for (int i = 0; i < pieces; ++i) {
      GameObject& c = w.CreateObject(name, &parent);
      // The inner face stands at the field's edge.
      c.transform.SetLocalPosition(
          {float(side) * (LevelManager::FieldHalfWidth + SideWidth * 0.5f), 3.f, Start + piece * (float(i) + 0.5f)});
      c.transform.SetLocalScale({SideWidth, 6.f, piece});
      c.AddComponent<BoxCollider>();
      out.push_back(&c);
    }
}

}  // namespace

void BuildRoads(World& w, LevelManager& levels) {
  GameObject& scenery = w.CreateObject("Roads");
  const auto kerb = Material::Create("Standard", ui::Rgb(0xf2f2f2));
  levels.obj_roads[0] = &Road(w, scenery.transform, "road", NormalLength, kerb);
  levels.obj_roads[1] = &Road(w, scenery.transform, "road_long", ChaseLength, kerb);
  SideColliders(w, scenery.transform, "col", NormalLength, levels.obj_col);
  SideColliders(w, scenery.transform, "col_long", ChaseLength, levels.obj_col_long);
  // The long road starts parked; the first preparation sets the pair for its level.
  levels.obj_roads[1]->SetActive(false);
  for (GameObject* c : levels.obj_col_long) c->SetActive(false);
}
