// Sections: 1. shared pieces; 2. pickups; 3. pads and jump zones; 4. props.
#include "level/PieceModels.h"

#include <array>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEffect.h"

namespace PieceModels {
namespace {

// ---- 1. shared pieces -----------------------------------------------------------------------

const Quat kNone(1.f, 0.f, 0.f, 0.f);

// Angles are in degrees: the meshes below pass 90 about x to turn a cylinder's flat faces towards
// z.
Mat4 At(const Vec3& p, const Vec3& euler = Vec3(0.f), const Vec3& s = Vec3(1.f)) {
  return math::Compose(p, math::Euler(euler), s);
}

// Vertex colours carry the looks; one white material draws them all.
std::shared_ptr<Material> Painted() {
  // White leaves the vertex colours unchanged when it is multiplied in.
  static const std::shared_ptr<Material> m = Material::Create("Standard", Vec4(1.f));
  return m;
}

SphereCollider& Trigger(GameObject& o, float radius) {
  auto& col = o.AddComponent<SphereCollider>();
  col.SetTrigger(true);
  col.SetRadius(radius);
  return col;
}

// The mesh goes on a child of o, so a part can be tilted, moved or scaled without disturbing o's
// own transform or its trigger.
MeshRenderer& Part(GameObject& o, const char* name, const std::shared_ptr<const Mesh>& mesh) {
  GameObject& part = o.world().CreateObject(name, &o.transform);
  auto& r = part.AddComponent<MeshRenderer>(mesh, Painted());
  return r;
}

// A looping swirl of light around the pickup, its sign while it waits.
ParticleEffect& Idle(GameObject& o, const char* name, const Vec4& color, float radius, float rate) {
  // The effect gets its own child object too, which lets Balloon move the light without moving the
  // pickup.
  GameObject& holder = o.world().CreateObject(name, &o.transform);
  auto& p = holder.AddComponent<ParticleEffect>();
  p.loop = true;
  p.rateOverTime = rate;
  p.maxParticles = 24;
  p.startLifetime = {0.6f, 1.f};
  p.startSpeed = {0.2f, 0.6f};
  p.startSize = {0.2f, 0.45f};
  p.startColorMin = color;
  // The white end keeps the tint's alpha, so particles differ in colour but start equally
  // transparent.
  p.startColorMax = Vec4(1.f, 1.f, 1.f, color.a);
  p.endSize = 0.3f;
  p.endAlpha = 0.f;
  p.radius = radius;
  return p;
}

// Splits 0xRRGGBB into channels from 0 to 1 with full alpha: 0xffc61a gives 255, 198 and 26, so
// about (1, 0.78, 0.10, 1).
Vec4 Hex(uint32_t rgb) {
  return Vec4(float((rgb >> 16) & 255) / 255.f, float((rgb >> 8) & 255) / 255.f, float(rgb & 255) / 255.f, 1.f);
}

// ---- 2. pickups -------------------------------------------------------------------------------

std::shared_ptr<const Mesh> CoinMesh() {
  // The layers grow thicker towards the middle, 0.18 for the rim, 0.24 for the gold and 0.28 for
  // the sign, so each stands out from the one around it on both faces and no two surfaces
  // coincide.
  static const std::shared_ptr<const Mesh> m = [] {
    const Vec4 gold = Hex(0xffc61a), rim = Hex(0xd99a00), face = Hex(0xffe066);
    // Upright, facing along z; it spins about y.
    return MeshBuilder()
        .AddCylinder(At(Vec3(0.f), Vec3(90.f, 0.f, 0.f)), 0.8f, 0.18f, rim, 24)
        .AddCylinder(At(Vec3(0.f), Vec3(90.f, 0.f, 0.f)), 0.62f, 0.24f, gold, 24)
        .AddBox(At(Vec3(0.f)), Vec3(0.16f, 0.7f, 0.28f), face)
        .AddBox(At(Vec3(0.f, 0.2f, 0.f)), Vec3(0.45f, 0.12f, 0.28f), face)
        .AddBox(At(Vec3(0.f, -0.2f, 0.f)), Vec3(0.45f, 0.12f, 0.28f), face)
        .Build("coin");
  }();
  return m;
}

std::shared_ptr<const Mesh> KeyMesh() {
  static const std::shared_ptr<const Mesh> m = [] {
    const Vec4 silver = Hex(0xd8e2ee), dark = Hex(0x6d7f96);
    MeshBuilder b;
    // The bow: a ring of beads around a dark eye, then the shaft and two teeth.
    constexpr int Beads = 10;
    for (int i = 0; i < Beads; ++i) {
      // Ten beads sit 36 degrees apart on a circle of radius 0.4, about 0.25 from centre to
      // centre. That is less than a bead's width of 0.32, so they overlap into a closed ring;
      // fewer or smaller beads would open gaps.
      const float a = glm::two_pi<float>() * float(i) / float(Beads);
      b.AddSphere(At(Vec3(std::cos(a) * 0.4f, 0.9f + std::sin(a) * 0.4f, 0.f)), 0.16f, silver, 8, 4);
    }
    b.AddCylinder(At(Vec3(0.f, 0.9f, 0.f), Vec3(90.f, 0.f, 0.f)), 0.24f, 0.1f, dark, 12);
    // The shaft spans y -0.7 to 0.6 and so runs into the lowest beads, centred near 0.52.
    b.AddBox(At(Vec3(0.f, -0.05f, 0.f)), Vec3(0.16f, 1.3f, 0.16f), silver);
    // Both teeth begin at x 0.05, inside the shaft's half width of 0.08, so no gap shows; they end
    // at 0.35 and 0.29.
    b.AddBox(At(Vec3(0.2f, -0.55f, 0.f)), Vec3(0.3f, 0.14f, 0.14f), silver);
    b.AddBox(At(Vec3(0.17f, -0.3f, 0.f)), Vec3(0.24f, 0.12f, 0.14f), silver);
    return b.Build("key");
  }();
  return m;
}

std::shared_ptr<const Mesh> ShieldMesh() {
  static const std::shared_ptr<const Mesh> m = [] {
    // The blue disc spans z -0.04 to 0.08 and the rim -0.05 to 0.05, so the blue stands out in
    // front but stays sunk at the back. The boss is a sphere flattened to half depth, reaching z
    // 0.18.
    const Vec4 blue = Hex(0x1e6bff), rim = Hex(0xbcd7ff), boss = Hex(0xffffff);
    // A round shield facing along z, held at its back.
    return MeshBuilder()
        .AddCylinder(At(Vec3(0.f), Vec3(90.f, 0.f, 0.f)), 0.75f, 0.1f, rim, 24)
        .AddCylinder(At(Vec3(0.f, 0.f, 0.02f), Vec3(90.f, 0.f, 0.f)), 0.66f, 0.12f, blue, 24)
        .AddSphere(At(Vec3(0.f, 0.f, 0.08f), Vec3(0.f), Vec3(1.f, 1.f, 0.5f)), 0.2f, boss)
        .Build("shield");
  }();
  return m;
}

std::shared_ptr<const Mesh> BalloonMesh() {
  static const std::shared_ptr<const Mesh> m = [] {
    // The origin is the middle of the string, which runs from y -0.9 to 0.9. The stretched sphere
    // spans 1.0 to 2.8, and the upturned cone bridges the gap between them as the knot.
    const Vec4 red = Hex(0xe8202a), knot = Hex(0xa01018), string = Hex(0xf4f4f4);
    return MeshBuilder()
        .AddSphere(At(Vec3(0.f, 1.9f, 0.f), Vec3(0.f), Vec3(1.f, 1.2f, 1.f)), 0.75f, red, 16, 10)
        .AddCone(At(Vec3(0.f, 0.95f, 0.f), Vec3(180.f, 0.f, 0.f)), 0.16f, 0.25f, knot, 8)
        .AddBox(At(Vec3(0.f, 0.f, 0.f)), Vec3(0.04f, 1.8f, 0.04f), string)
        .Build("balloon");
  }();
  return m;
}

// ---- 3. pads and jump zones -------------------------------------------------------------------

// Hinged at its near edge (z 0), so raising it about x lifts the far edge into a ramp.
std::shared_ptr<const Mesh> PlateMesh() {
  static const std::shared_ptr<const Mesh> m = [] {
    // The plate is white and its edges 0.7 grey, so the pad's material colour shows in full on the
    // plate and darker along the edges, lit or unlit.
    const Vec4 plate(1.f), edge(0.7f, 0.7f, 0.7f, 1.f);
    return MeshBuilder()
        .AddBox(At(Vec3(0.f, 0.1f, 3.f)), Vec3(6.f, 0.2f, 6.f), plate)
        .AddBox(At(Vec3(-3.f, 0.15f, 3.f)), Vec3(0.25f, 0.3f, 6.f), edge)
        .AddBox(At(Vec3(3.f, 0.15f, 3.f)), Vec3(0.25f, 0.3f, 6.f), edge)
        .Build("pad");
  }();
  return m;
}

std::shared_ptr<const Mesh> ArrowsMesh() {
  static const std::shared_ptr<const Mesh> m = [] {
    const Vec4 yellow = Hex(0xffe23a);
    MeshBuilder b;
    // Three chevrons at z 1.2, 2.8 and 4.4, each made of two bars turned 45 degrees opposite ways.
    // The bars span y 0.21 to 0.29, just clear of the plate's top at 0.2.
    for (int i = 0; i < 3; ++i) {
      const float z = 1.2f + 1.6f * float(i);
      b.AddBox(At(Vec3(-0.8f, 0.25f, z), Vec3(0.f, 45.f, 0.f)), Vec3(0.35f, 0.08f, 2.f), yellow);
      b.AddBox(At(Vec3(0.8f, 0.25f, z), Vec3(0.f, -45.f, 0.f)), Vec3(0.35f, 0.08f, 2.f), yellow);
    }
    return b.Build("pad arrows");
  }();
  return m;
}

}  // namespace

void Register(World& world) {
  world.templates.Register(CoinSparkle, [](GameObject& root) {
    ParticleEffect& sparkle = Idle(root, "Sparkle", Hex(0xfff2a0), 0.8f, 6.f);
    // At 6 particles a second living at most 1 second, about 6 are alive at once, so a cap of 8 is
    // enough.
    sparkle.maxParticles = 8;
  });
}

void Coin(GameObject& o) {
  // The trigger is wider than the coin's 0.8 radius, so the coin is taken slightly before the
  // runner touches its mesh.
  Trigger(o, 1.2f);
  Part(o, "Model", CoinMesh());
}

void Key(GameObject& o) {
  Trigger(o, 1.4f);
  // Only the model child is tilted; o keeps its own rotation.
  Part(o, "Model", KeyMesh()).transform().SetLocalEulerAngles(Vec3(0.f, 0.f, -20.f));
  Idle(o, "Glow", Hex(0xdff4ff), 1.f, 10.f);
}

void Shield(GameObject& o) {
  Trigger(o, 1.5f);
  Part(o, "Shield", ShieldMesh());
  ParticleEffect& swirl = Idle(o, "Idle", Vec4(0.2f, 0.5f, 1.f, 0.9f), 0.9f, 30.f);
  // 30 particles a second living up to 1 second can exceed Idle's default cap of 24, which would
  // thin the swirl.
  swirl.maxParticles = 40;
  swirl.startSize = {0.35f, 0.6f};
}

void Balloon(GameObject& o) {
  Trigger(o, 1.5f);
  Part(o, "Balloon", BalloonMesh());
  // Lifts the light to the centre of the balloon; at the origin it would swirl around the string.
  Idle(o, "Idle", Vec4(1.f, 0.6f, 0.6f, 0.8f), 1.f, 6.f).transform().SetLocalPosition(Vec3(0.f, 1.9f, 0.f));
}

void Pad(GameObject& o) {
  // The plate's renderer is on o itself, so turning o about its hinge raises plate and arrows
  // together. The arrows use the painted material, so a change of the plate's material leaves them
  // yellow.
  o.AddComponent<MeshRenderer>(PlateMesh(), PadMaterial(false));
  Part(o, "Arrows", ArrowsMesh()).castShadows = false;
}

// Index 0 is the grey unlit look, 1 the green lit one. Every pad shares these two, so a pad is lit
// by swapping its material; recolouring one of them would change all pads that use it.
std::shared_ptr<Material> PadMaterial(bool lit) {
  static const std::array<std::shared_ptr<Material>, 2> m{Material::Create("Standard", Vec4(0.5f, 0.55f, 0.62f, 1.f)),
                                                          Material::Create("Standard", Vec4(0.45f, 1.f, 0.35f, 1.f))};
  return m[lit ? 1 : 0];
}

void JumpZone(GameObject& o, float radius, bool standalone) {
  Trigger(o, radius);
  if (!standalone) return;
  // The negated local y cancels o's height, which puts the arrows down at the level of o's parent.
  // It is read once, so o must be in position before this call.
  MeshRenderer& ramp = Part(o, "Ramp", ArrowsMesh());
  ramp.castShadows = false;
  // Centred on the zone and as long as it is wide.
  ramp.transform().SetLocalPosition(Vec3(0.f, -o.transform.localPosition().y, -radius));
  // The arrow mesh is laid out on a plate 6 long and 6 wide, so radius / 3 stretches that to the
  // zone's diameter: radius 4.5 gives scale 1.5 and a length of 9, from z -4.5 to 4.5. Height is
  // left alone.
  ramp.transform().SetLocalScale(Vec3(radius / 3.f, 1.f, radius / 3.f));
}

// ---- 4. props -----------------------------------------------------------------------------------

void Tumbleweed(GameObject& o) {
  static const std::shared_ptr<const Mesh> twigs = [] {
    const Vec4 dry = Hex(0xb08a4a), dark = Hex(0x7a5a2a);
    MeshBuilder b;
    constexpr int Count = 14;
    for (int i = 0; i < Count; ++i) {
      // The multipliers scatter the twigs without random numbers, so the mesh comes out the same
      // in every run: twig 1 gets (53, 97, 31) degrees, twig 4 gets (32, 28, 124).
      const Vec3 euler(float(i * 53 % 180), float(i * 97 % 360), float(i * 31 % 180));
      // Every third twig, starting with the first, is dark: 5 of the 14.
      b.AddBox(At(Vec3(0.f), euler), Vec3(0.06f, 0.95f, 0.06f), i % 3 ? dry : dark);
    }
    return b.Build("tumbleweed");
  }();
  o.AddComponent<MeshRenderer>(twigs, Painted());
  // Slightly less than the twigs' half length of 0.475, so the tips dip into the ground and the
  // ball seems to rest on it.
  o.AddComponent<SphereCollider>().SetRadius(0.45f);
  auto& rb = o.AddComponent<RigidBody>();
  rb.mass = 0.5f;
  rb.angularDrag = 0.5f;
}

}  // namespace PieceModels
