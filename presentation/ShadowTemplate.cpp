/*
 * Builds a blob shadow from a caster object and a flat disc below it, and registers that build
 * under a name with the world's templates. The disc mesh and its material are made on first use
 * and handed to each quad built, so a change to either reaches all quads that share it. The shape
 * and the soft edge both come from one small table of rings.
 */
#include "presentation/ShadowTemplate.h"

#include <cmath>
#include <memory>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "presentation/ShadowCaster.h"
#include "presentation/ShadowCasterUpdate.h"

namespace ShadowTemplate {

namespace {

// Points per ring. With the centre and two rings the disc has 1 + 2 * 24 = 49 vertices and 24 + 48
// = 72 triangles.
constexpr int Segments = 24;
// Rings from the centre out: radius (fraction of Radius) and opacity; the rim fades to nothing.
constexpr struct { float radius, alpha; } Rings[] = {{0.f, 1.f}, {0.55f, 0.8f}, {1.f, 0.f}};
constexpr int RingCount = int(sizeof(Rings) / sizeof(Rings[0]));

// A disc in xz facing +y; opacity in the vertex colours, the darkness in the material.
std::shared_ptr<const Mesh> BuildDisc() {
  auto m = std::make_shared<Mesh>();
  m->name = "Blob Shadow";
  for (int r = 0; r < RingCount; ++r) {
    // At radius 0 all points would coincide, so the centre gets a single vertex.
    const int around = r == 0 ? 1 : Segments;
    for (int k = 0; k < around; ++k) {
      const float a = float(k) * 6.28318530718f / float(Segments);
      const float d = Rings[r].radius * Radius;
      m->positions.emplace_back(d * std::cos(a), 0.f, d * std::sin(a));
      m->normals.push_back(math::Up);
      m->colors.emplace_back(1.f, 1.f, 1.f, Rings[r].alpha);
      m->uvs.emplace_back(0.5f + 0.5f * Rings[r].radius * std::cos(a),
                          0.5f + 0.5f * Rings[r].radius * std::sin(a));
    }
  }
  // Ring r > 0 starts at vertex 1 + (r - 1) * Segments; every triangle is wound so that its
  // front faces up.
  const auto at = [](int ring, int k) {
    // The remainder closes the ring: at(1, 24) is vertex 1 again, the same as at(1, 0). Ring 2
    // starts at 1 + 24 = 25.
    return uint32_t(ring == 0 ? 0 : 1 + (ring - 1) * Segments + k % Segments);
  };
  for (int k = 0; k < Segments; ++k) {
    m->indices.insert(m->indices.end(), {at(0, 0), at(1, k + 1), at(1, k)});
    // Each gap between two rings takes two triangles per segment. The loop stops one ring early
    // because the rim has nothing outside it.
    for (int r = 1; r + 1 < RingCount; ++r)
      m->indices.insert(m->indices.end(),
                        {at(r, k), at(r, k + 1), at(r + 1, k + 1), at(r, k), at(r + 1, k + 1), at(r + 1, k)});
  }
  m->RecalculateBounds();
  return m;
}

const std::shared_ptr<const Mesh>& Disc() {
  static const std::shared_ptr<const Mesh> disc = BuildDisc();
  return disc;
}

const std::shared_ptr<Material>& ShadowMaterial() {
  static const std::shared_ptr<Material> m = [] {
    auto mat = std::make_shared<Material>("Unlit", "Blob Shadow");
    mat->SetColor(Vec4(0.02f, 0.02f, 0.04f, 0.55f));
    mat->SetTransparent(true);
    return mat;
  }();
  return m;
}

void Build(GameObject& root) {
  World& w = root.world();
  GameObject& casterObject = w.CreateObject("Caster", &root.transform);
  casterObject.transform.SetLocalPosition(Vec3(0.f, Lift, 0.f));
  auto& caster = casterObject.AddComponent<ShadowCaster>();
  caster.fadeoutDistance = FadeoutDistance;
  caster.floorMargin = FloorMargin;
  caster.alignWithNormal = AlignWithNormal;
  GameObject& quad = w.CreateObject("Shadow", &casterObject.transform);
  quad.transform.SetLocalScale(Vec3(0.f));
  auto& r = quad.AddComponent<MeshRenderer>(Disc(), ShadowMaterial());
  r.castShadows = false;
  // Placed on the quad because the visibility events come from the renderer there.
  quad.AddComponent<ShadowCasterUpdate>();
  // The caster takes its renderer and transform from this pointer in Awake, so it has to be set
  // before that runs.
  caster.shadow = &quad;
}

}  // namespace

void Register(World& world) { world.templates.Register(Name, Build); }

}  // namespace ShadowTemplate
