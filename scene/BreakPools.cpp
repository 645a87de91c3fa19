// The scene's bursts of pieces, one pool per breakable kind (the kinds' colours match what the
// level generator paints breakables with): 0 wooden crates bursting into planks, 1 hay bales
// into clumps, 2 brick walls into bricks. Pieces land on the ground and meet nothing else.
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "level/Break.h"
#include "level/BreakManager.h"
#include "presentation/GameLayers.h"
#include "scene/RunnerScene.h"

namespace {

struct Kind {
  const char* name;
  Vec4 color;
  Vec3 piece;  // one piece's size
};
const Kind kKinds[] = {
    {"Planks", Vec4(0.71f, 0.5f, 0.29f, 1.f), Vec3(1.6f, 0.25f, 0.5f)},
    {"Hay", Vec4(0.88f, 0.75f, 0.38f, 1.f), Vec3(0.9f, 0.7f, 0.9f)},
    {"Bricks", Vec4(0.88f, 0.31f, 0.31f, 1.f), Vec3(1.f, 0.45f, 0.5f)},
};
// Enough for every breakable of a kind the runner can meet within one burst's life.
constexpr int BurstsPerKind = 3;
// A burst's pieces stand in a 3 x 3 x 2 block around its centre.
constexpr int Columns = 3, Rows = 3, Layers = 2;

void BuildBurst(World& w, GameObject& burst, const Kind& kind, const std::shared_ptr<const Mesh>& mesh,
                const std::shared_ptr<Material>& material) {
  int n = 0;
  for (int y = 0; y < Rows; ++y)
    for (int x = 0; x < Columns; ++x)
      for (int z = 0; z < Layers; ++z) {
        GameObject& piece = w.CreateObject("Piece" + std::to_string(n++), &burst.transform);
        piece.layer = GameLayers::EnemyFeet;
        piece.transform.SetLocalPosition(Vec3((float(x) - 1.f) * kind.piece.x, (float(y) + 0.5f) * kind.piece.y * 2.f,
                                              (float(z) - 0.5f) * kind.piece.z));
        piece.AddComponent<MeshRenderer>(mesh, material).SetEnabled(false);
        piece.AddComponent<BoxCollider>().SetSize(kind.piece);
        auto& rb = piece.AddComponent<RigidBody>();
        rb.mass = 0.2f;
        rb.isKinematic = true;
      }
  burst.AddComponent<Break>();
}

}  // namespace

void BuildBreakPools(World& w) {
  GameObject& root = w.CreateObject("Breaks");
  std::vector<Transform*> kinds;
  for (const Kind& kind : kKinds) {
    GameObject& pool = w.CreateObject(kind.name, &root.transform);
    kinds.push_back(&pool.transform);
    const auto mesh = primitives::Box(kind.piece);
    const auto material = Material::Create("Standard", kind.color);
    for (int i = 0; i < BurstsPerKind; ++i)
      BuildBurst(w, w.CreateObject(std::string(kind.name) + std::to_string(i), &pool.transform), kind, mesh, material);
  }
  root.AddComponent<BreakManager>().trans_breaks = std::move(kinds);
}
