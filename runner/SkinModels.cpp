// Sections: 1. looks (kits and balls); 2. the skeleton and the skinned body mesh; 3. body and
// ragdoll models; 4. ball models; 5. registration.
#include "runner/SkinModels.h"

#include <array>
#include <map>

#include "engine/World.h"
#include "engine/anim/Animator.h"
#include "engine/physics/Joint.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "level/PieceModels.h"
#include "presentation/ShadowTemplate.h"
#include "runner/EventPropModels.h"
#include "runner/PlayerHandLeft.h"
#include "runner/PlayerHandRight.h"
#include "level/ScaleBone.h"

namespace SkinModels {
namespace {

// ---- 1. looks -------------------------------------------------------------------------------

Vec4 Hex(uint32_t rgb) {
  // Each byte of 0xRRGGBB is scaled to 0..1 and alpha is 1: 0xffb612 gives about (1, 0.714, 0.071,
  // 1).
  return Vec4(float((rgb >> 16) & 255) / 255.f, float((rgb >> 8) & 255) / 255.f, float(rgb & 255) / 255.f, 1.f);
}

// Sixteen team colours; a kit pairs two of them.
constexpr std::array<uint32_t, 16> kTeam{0xc8102e, 0x00338d, 0x0b6e4f, 0xffb612, 0x4f2683, 0xfb4f14,
                                         0x002244, 0x97233f, 0x00b5e2, 0x203731, 0xa5acaf, 0x101820,
                                         0xe31837, 0x006778, 0xffffff, 0x773141};
constexpr std::array<uint32_t, 4> kSkinTones{0xf1c27d, 0xc68642, 0x8d5524, 0xe0ac69};
// The eight classic kits: muted colours of the old game, leather-brown helmets.
constexpr std::array<uint32_t, 8> kClassic{0x7b1e1e, 0x1f3a5f, 0x2e4a2e, 0x6b4f1d,
                                           0x3d2b56, 0x8a5a00, 0x2f2f2f, 0x5c1a3a};

// ---- 2. the skeleton ------------------------------------------------------------------------

struct BoneDef {
  const char* name;
  // Index into kBones, -1 for the root. A parent must stand before its children, because
  // BuildSkeleton hangs each new bone on one it has already made.
  int parent;
  Vec3 local;
};
constexpr int BoneCount = 10;
// The row number is the bone's identity: the cases in BonePieces, the rows of kRag, the bind poses
// and the vertex bone indices all count in this order, so a row moved here must be moved there
// too. BuildHalloweenModel also finds the head by these names.
const std::array<BoneDef, BoneCount> kBones{{
    {"", -1, {0.f, 0.f, 0.f}},
    {"Hips", 0, {0.f, 0.95f, 0.f}},
    {"Spine", 1, {0.f, 0.2f, 0.f}},
    {"Head", 2, {0.f, 0.62f, 0.f}},
    {"ArmL", 2, {-0.36f, 0.5f, 0.f}},
    {"HandL", 4, {0.f, -0.62f, 0.f}},
    {"ArmR", 2, {0.36f, 0.5f, 0.f}},
    {"HandR", 6, {0.f, -0.62f, 0.f}},
    {"LegL", 1, {-0.16f, -0.05f, 0.f}},
    {"LegR", 1, {0.16f, -0.05f, 0.f}},
}};
// Row numbers in kBones; they must follow the table if its order changes.
constexpr int HandL = 5, HandR = 7, Hips = 1;

// Adds the local offsets up the parent chain. Plain addition is enough because no bone is rotated
// in the rest pose: the head is at 0.62 + 0.2 + 0.95 = 1.77 above the root.
Vec3 ModelPosition(int bone) {
  Vec3 p(0.f);
  for (int b = bone; b >= 0; b = kBones[size_t(b)].parent) p += kBones[size_t(b)].local;
  return p;
}

// The quaternion's scalar part comes first, so this one is no rotation.
Mat4 At(const Vec3& p, const Vec3& s = Vec3(1.f)) { return math::Compose(p, Quat(1.f, 0.f, 0.f, 0.f), s); }

// One bone's pieces, placed in the bone's frame.
void BonePieces(int bone, const Kit& k, MeshBuilder& b) {
  const Vec4 dark = Hex(0x1a1a1a), mask = Hex(0x9a9a9a);
  // Bone 0, the root, falls to the default and adds nothing; BuildBodyMesh relies on that to skip
  // it.
  switch (bone) {
    case 1:
      b.AddBox(At({0.f, 0.f, 0.f}), {0.5f, 0.3f, 0.3f}, k.pants);
      break;
    case 2:
      b.AddBox(At({0.f, 0.3f, 0.f}), {0.62f, 0.6f, 0.36f}, k.jersey);
      // Slightly wider and deeper than the torso box, so the band stands out from the jersey
      // instead of lying in the same surface.
      if (k.pattern == 1) b.AddBox(At({0.f, 0.36f, 0.f}), {0.64f, 0.1f, 0.38f}, k.trim);
      for (float side : {-1.f, 1.f})
        b.AddBox(At({side * 0.26f, 0.58f, 0.f}), {0.3f, 0.14f, 0.42f}, k.pattern == 3 ? k.trim : k.jersey);
      b.AddBox(At({0.f, 0.34f, 0.185f}), {0.2f, 0.22f, 0.01f}, k.trim);  // the number
      break;
    case 3:
      b.AddSphere(At({0.f, 0.08f, 0.f}), 0.25f, k.helmet);
      // The face reaches z = 0.09 + 0.17 = 0.26, just past the helmet's 0.25, so it shows at the
      // front only and the helmet covers the rest.
      b.AddSphere(At({0.f, 0.02f, 0.09f}), 0.17f, k.skin);
      b.AddBox(At({0.f, -0.02f, 0.24f}), {0.26f, 0.05f, 0.04f}, mask);
      if (k.helmetStripe) b.AddBox(At({0.f, 0.2f, 0.f}), {0.07f, 0.2f, 0.5f}, k.trim);
      break;
    case 4:
    case 6:
      b.AddCapsule(At({0.f, -0.12f, 0.f}), 0.11f, 0.34f, k.jersey);
      // The radius 0.115 just clears the sleeve's 0.11, which keeps the stripe visible.
      if (k.pattern == 2) b.AddCylinder(At({0.f, -0.22f, 0.f}), 0.115f, 0.06f, k.trim);
      b.AddCapsule(At({0.f, -0.42f, 0.f}), 0.08f, 0.42f, k.skin);
      break;
    case HandL:
    case HandR:
      b.AddSphere(At({0.f, 0.f, 0.f}), 0.09f, dark);
      break;
    case 8:
    case 9:
      b.AddCapsule(At({0.f, -0.25f, 0.f}), 0.12f, 0.5f, k.pants);
      b.AddCapsule(At({0.f, -0.62f, 0.f}), 0.09f, 0.36f, k.socks);
      // Pushed forward so that the toes point along +z. The leg starts at height 0.9 and the
      // shoe's underside is at -0.85 - 0.05, so the soles rest at the root's height 0.
      b.AddBox(At({0.f, -0.85f, 0.05f}), {0.16f, 0.1f, 0.28f}, dark);
      break;
    default:
      break;
  }
}

// A skin's mesh and material, shared by every copy on screen (nothing changes a shared one:
// renderers copy before changing).
struct ModelAssets {
  std::shared_ptr<const Mesh> mesh;
  std::shared_ptr<Material> material;
};

// Holds a model only while some copy uses it: a player who has looked at every skin in the
// catalogue would otherwise keep a hundred bodies of about 100 KB each for the rest of the
// session. Copies are made while a level or a screen is built, never during a run, so a
// model built again costs load time only.
template <class Key>
class ModelCache {
 public:
  template <class MakeMesh>
  ModelAssets Get(const Key& key, const std::string& name, MakeMesh makeMesh) {
    // A first request creates an entry with empty weak pointers. They lock to null just like those
    // of a model no longer in use, so both cases are built by the lines below.
    Entry& e = entries_[key];
    ModelAssets a{e.mesh.lock(), e.material.lock()};
    // The new mesh goes into the strong pointer first and the weak one second; held by the weak
    // one alone it would be destroyed at once. Mesh and material are tested apart, as one can
    // outlive the other.
    if (!a.mesh) e.mesh = a.mesh = makeMesh();
    if (!a.material) e.material = a.material = std::make_shared<Material>("Standard", name);
    return a;
  }

 private:
  struct Entry {
    // Weak, so the cache itself never keeps a model alive; the entry stays in the map and is
    // filled again on the next request.
    std::weak_ptr<const Mesh> mesh;
    std::weak_ptr<Material> material;
  };
  std::map<Key, Entry> entries_;
};

// Rigid skinning: every vertex follows exactly one bone.
std::shared_ptr<const Mesh> BuildBodyMesh(const Kit& k, const std::string& name) {
  auto mesh = std::make_shared<Mesh>();
  mesh->name = name;
  mesh->bindPoses.resize(BoneCount);
  for (int bone = 0; bone < BoneCount; ++bone) {
    const Vec3 origin = ModelPosition(bone);
    // The inverse of the bone's rest placement takes a model-space vertex into the bone's frame,
    // so with the skeleton at rest the skinned mesh comes out as it was built.
    mesh->bindPoses[size_t(bone)] = glm::inverse(At(origin));
    MeshBuilder b;
    BonePieces(bone, k, b);
    // The bind pose is already stored, so a bone without pieces still keeps its place and later
    // bone indices stay right.
    if (b.vertexCount() == 0) continue;
    const std::shared_ptr<const Mesh> piece = b.Build();
    // Each piece numbers its vertices from 0; adding the count of vertices already in the mesh
    // makes its indices point at its own.
    const uint32_t base = uint32_t(mesh->positions.size());
    for (size_t v = 0; v < piece->positions.size(); ++v) {
      // From the bone's frame to model space. Only a shift is needed, so the normals can be copied
      // unchanged.
      mesh->positions.push_back(piece->positions[v] + origin);
      mesh->normals.push_back(piece->normals[v]);
      // A piece without colours or uvs gets defaults, because these arrays must stay as long as
      // the positions.
      mesh->colors.push_back(piece->colors.empty() ? Vec4(1.f) : piece->colors[v]);
      mesh->uvs.push_back(piece->uvs.empty() ? Vec2(0.f) : piece->uvs[v]);
      mesh->boneIndices.push_back(glm::u8vec4(uint8_t(bone), 0, 0, 0));
      // The whole weight is on the first slot; the other three bone indices are 0 but count for
      // nothing.
      mesh->boneWeights.push_back(Vec4(1.f, 0.f, 0.f, 0.f));
    }
    for (uint32_t i : piece->indices) mesh->indices.push_back(base + i);
  }
  // Needed once all pieces are in: AddSkin copies these bounds to the renderer.
  mesh->RecalculateBounds();
  mesh->ShrinkToFit();
  return mesh;
}

// Part of the cache key: the same id stands for a different kit in each version.
enum class Version { Runner, Teammate, EnemyGen, EnemyClassic, EnemyHalloween };

Kit VersionKit(Version v, int id) {
  switch (v) {
    case Version::Teammate: return TeammateKit(id);
    case Version::EnemyGen: return EnemyGenKit(id);
    case Version::EnemyClassic: return EnemyClassicKit(id);
    // There is a single event kit, so the id is not used.
    case Version::EnemyHalloween: return EnemyHalloweenKit();
    default: return BodyKit(id);
  }
}

// The trailing space separates the id that Body appends, as in "Enemy classic 3".
const char* VersionName(Version v) {
  switch (v) {
    case Version::Teammate: return "Teammate ";
    case Version::EnemyGen: return "Enemy ";
    case Version::EnemyClassic: return "Enemy classic ";
    case Version::EnemyHalloween: return "Enemy halloween ";
    default: return "Body ";
  }
}

ModelAssets Body(Version version, int id) {
  // One cache for body and ragdoll templates alike, so a skin's ragdoll uses the same mesh and
  // material as its body while either is in use.
  static ModelCache<std::pair<Version, int>> cache;
  const std::string name = VersionName(version) + std::to_string(id);
  // Capturing by reference is fine here, since Get runs the lambda, if at all, before it returns.
  return cache.Get({version, id}, name, [&] { return BuildBodyMesh(VersionKit(version, id), name); });
}

// ---- 3. body and ragdoll models ----------------------------------------------------------------

// Creates the skeleton below root; bones[i] is bone i (bones[0] the root).
void BuildSkeleton(GameObject& root, std::array<Transform*, BoneCount>& bones) {
  World& w = root.world();
  bones[0] = &root.transform;
  // Starts at 1 because the root is the caller's object. Bodies and ragdolls are both built by
  // this loop, which gives them the same bones in the same order.
  for (int i = 1; i < BoneCount; ++i) {
    const BoneDef& d = kBones[size_t(i)];
    GameObject& o = w.CreateObject(d.name, bones[size_t(d.parent)]);
    o.transform.SetLocalPosition(d.local);
    bones[size_t(i)] = &o.transform;
  }
}

SkinnedMeshRenderer& AddSkin(GameObject& root, const ModelAssets& a, const std::array<Transform*, BoneCount>& bones) {
  auto& r = root.AddComponent<SkinnedMeshRenderer>();
  r.mesh = a.mesh;
  // The order must be that of kBones: a vertex's bone index picks its transform from this list and
  // its bind pose from the mesh.
  r.bones.assign(bones.begin(), bones.end());
  r.rootBone = &root.transform;
  r.localBounds = a.mesh->bounds;
  r.SetSharedMaterial(a.material);
  r.castShadows = false;
  return r;
}

void BuildBodyModel(GameObject& root, const ModelAssets& a, const char* controller = "runner") {
  std::array<Transform*, BoneCount> bones{};
  BuildSkeleton(root, bones);
  AddSkin(root, a, bones);
  auto& anim = root.AddComponent<Animator>();
  anim.rig = &root.transform;
  anim.SetController(controller);
  // BuildSkeleton must have run before this, as it fills the array.
  bones[HandL]->gameObject().AddComponent<PlayerHandLeft>();
  bones[HandR]->gameObject().AddComponent<PlayerHandRight>();
}

// A carved pumpkin face: orange disc, dark eyes and a jagged mouth; transparent around it.
std::shared_ptr<const Texture> PumpkinFace() {
  // Painted on the first call and then kept for the rest of the process.
  static const std::shared_ptr<const Texture> face = [] {
    constexpr int N = 32;
    auto t = std::make_shared<Texture>("pumpkin_face", N, N);
    t->repeat = false;
    const Vec4 orange = Hex(0xf28c28), carved = Hex(0x2a1200), none(0.f);
    for (int y = 0; y < N; ++y)
      for (int x = 0; x < N; ++x) {
        // Pixel centres mapped to -1..1: column 0 gives u = -0.969 and column 31 gives 0.969.
        const float u = (float(x) + 0.5f) / N * 2.f - 1.f, v = (float(y) + 0.5f) / N * 2.f - 1.f;
        Vec4 c = u * u / 1.0f + v * v / 0.8f <= 1.f ? orange : none;
        // Taking |u| mirrors one eye to both sides. Each is a triangle with its base at v = 0.1,
        // 0.32 wide, and its tip at v = 0.42 where |u| = 0.38.
        const bool eye = std::abs(std::abs(u) - 0.38f) < 0.16f && v > 0.1f && v < 0.1f + (0.16f - std::abs(std::abs(u) - 0.38f)) * 2.f;
        // A strip from v = -0.5 to -0.15 whose upper part is cut into cells 0.2 wide. Even cells
        // stay orange as teeth: u = -0.5 falls in cell 2, a tooth, and u = -0.3 in cell 3, carved.
        const bool mouth = v < -0.15f && v > -0.5f && std::abs(u) < 0.6f &&
                           !(v > -0.27f && int((u + 1.f) * 5.f) % 2 == 0);
        // The alpha test keeps the carving inside the disc, so the surroundings stay transparent.
        if (c.a > 0.f && (eye || mouth)) c = carved;
        t->SetPixel(x, y, c);
      }
    return t;
  }();
  return face;
}

void BuildHalloweenModel(GameObject& root, const ModelAssets& a) {
  // Must come first: it makes the bones that the search below walks through.
  BuildBodyModel(root, a, "enemy");
  Transform* head = root.transform.Find("Hips/Spine/Head");
  // Placed at z 0.27, just in front of the face sphere and the mask bar, which both end at 0.26.
  // Without a head bone the sprite would hang on the root.
  GameObject& o = root.world().CreateObject("PumpkinFace", head ? head : &root.transform);
  // The quad's front faces local -z; turned about, it faces the model's forward.
  o.transform.SetLocalPosition(Vec3(0.f, 0.05f, 0.27f));
  o.transform.SetLocalRotation(math::Euler(0.f, 180.f, 0.f));
  auto& sprite = o.AddComponent<SpriteRenderer>();
  sprite.size = Vec2(0.5f, 0.45f);
  sprite.SetSprite(PumpkinFace());
}

void BuildSensingSphere(GameObject& root) {
  // Default layer: the runner is the body it waits for. The radius is set when prepared.
  auto& sphere = root.AddComponent<SphereCollider>();
  // As a trigger it reports the overlap without pushing the runner.
  sphere.SetTrigger(true);
  sphere.SetRadius(1.f);
}

void BuildTeammateZone(GameObject& root) {
  // Sparks rise from the zone on the ground in the teammates' colour.
  root.transform.SetLocalEulerAngles(Vec3(-90.f, 0.f, 0.f));
  auto& p = root.AddComponent<ParticleEffect>();
  p.loop = true;
  p.duration = 1.f;
  // Enough for the steady state: 36 a second living at most 1.1 s is about 40 at once.
  p.maxParticles = 48;
  p.rateOverTime = 36.f;
  p.startLifetime = {0.7f, 1.1f};
  p.startSpeed = {1.2f, 2.f};
  p.startSize = {0.25f, 0.4f};
  // The swapped jersey of skin 0, that is the trim of BodyKit(0); the sparks range from it to
  // white.
  p.startColorMin = TeammateKit(0).jersey;
  p.startColorMax = Vec4(1.f);
  p.endSize = 0.4f;
  p.endAlpha = 0.f;
  p.shape = ParticleEffect::Shape::Cone;
  // With no spread the sparks leave along the cone's axis, which the root's -90 degree turn points
  // upwards.
  p.coneAngle = 0.f;
  p.radius = TeammateZoneRadius;
  p.material = Material::Create("Particle");
  p.material->name = "spark";
}

// Sphere sizes and centres of the ragdoll's bodies, by bone (radius 0: no body). In the model's
// pose no two spheres overlap: the spheres of joined bones collide with each other like any
// others, and an overlap would push the joints apart.
struct RagPart {
  float radius;
  Vec3 center;
  float mass;
};
// Rows follow kBones. The gaps are narrow: hips and spine centres are 0.48 apart with radii adding
// to 0.46, and arm to spine is 0.369 against 0.36. Check these sums before changing a radius, a
// centre or a bone offset.
const std::array<RagPart, BoneCount> kRag{{
    {0.f, {}, 0.f},
    {0.2f, {0.f, 0.f, 0.f}, 3.f},
    {0.26f, {0.f, 0.28f, 0.f}, 4.f},
    {0.22f, {0.f, 0.15f, 0.f}, 1.5f},
    {0.1f, {0.f, -0.3f, 0.f}, 0.8f},
    {0.f, {}, 0.f},
    {0.1f, {0.f, -0.3f, 0.f}, 0.8f},
    {0.f, {}, 0.f},
    {0.13f, {0.f, -0.42f, 0.f}, 1.5f},
    {0.13f, {0.f, -0.42f, 0.f}, 1.5f},
}};

// A defender's ragdoll (controller given) carries a disabled Animator: for one instant it takes
// over the body's pose before physics does.
void BuildRagdollModel(GameObject& root, const ModelAssets& a, const char* controller = nullptr) {
  std::array<Transform*, BoneCount> bones{};
  BuildSkeleton(root, bones);
  auto& skin = AddSkin(root, a, bones);
  // The ragdoll starts dormant: hidden here, with kinematic bodies and disabled colliders below.
  // Whoever switches it on has to change all three.
  skin.SetEnabled(false);
  if (controller) {
    auto& anim = root.AddComponent<Animator>();
    anim.rig = &root.transform;
    anim.SetController(controller);
    anim.SetEnabled(false);
  }
  // Stays null for bones without a body, which is what the parent search below tests.
  std::array<RigidBody*, BoneCount> bodies{};
  for (int i = 1; i < BoneCount; ++i) {
    const RagPart& p = kRag[size_t(i)];
    // The root and the hands have no body; the hands simply follow the arms as their children.
    if (p.radius <= 0.f) continue;
    GameObject& o = bones[size_t(i)]->gameObject();
    auto& rb = o.AddComponent<RigidBody>();
    rb.isKinematic = true;
    rb.mass = p.mass;
    rb.drag = 0.1f;
    // Stored at once, since the children come later in the loop and look their parent up here.
    bodies[size_t(i)] = &rb;
    auto& sphere = o.AddComponent<SphereCollider>();
    sphere.SetRadius(p.radius);
    sphere.SetCenter(p.center);
    sphere.SetEnabled(false);
    // Climbs to the nearest ancestor with a body. With the present table the direct parent has one
    // already; the climb matters if a bone in the middle loses its body.
    int parent = kBones[size_t(i)].parent;
    while (parent > 0 && !bodies[size_t(parent)]) parent = kBones[size_t(parent)].parent;
    // The search ends at 0 for the hips, which get no joint and so are the free end of the chain.
    if (parent > 0) {
      auto& joint = o.AddComponent<Joint>();
      joint.connectedBody = bodies[size_t(parent)];
    }
  }
  bones[Hips]->gameObject().AddComponent<ScaleBone>();
}

// ---- 4. ball models -------------------------------------------------------------------------

// A prolate ball along z with laces on top and, for some looks, painted end stripes.
ModelAssets Ball(int id) {
  static ModelCache<int> cache;
  const std::string name = "Ball " + std::to_string(id);
  return cache.Get(id, name, [&] {
    const BallLook l = BallStyle(id);
    MeshBuilder b;
    // The scale makes the radius 0.14 across and 0.2 along z, which is where the height of the
    // laces comes from.
    b.AddSphere(At(Vec3(0.f), {0.7f, 0.7f, 1.f}), 0.2f, l.leather, 16, 8);
    // The turn about x lays the cylinders along z. At z = 0.13 the ball's own radius is about
    // 0.106, so a band of 0.118 shows around it.
    if (l.stripedEnds)
      for (float z : {-0.13f, 0.13f})
        b.AddCylinder(math::Compose({0.f, 0.f, z}, math::Euler(90.f, 0.f, 0.f), Vec3(1.f)), 0.118f, 0.03f, l.stripes);
    b.AddBox(At({0.f, 0.14f, 0.f}), {0.02f, 0.01f, 0.16f}, l.laces);
    // Five cross laces from z = -0.06 to 0.06, within the 0.16 long seam.
    for (int i = -2; i <= 2; ++i) b.AddBox(At({0.f, 0.14f, float(i) * 0.03f}), {0.06f, 0.012f, 0.012f}, l.laces);
    return b.Build(name);
  });
}

void BuildBallModel(GameObject& root, int id) {
  const ModelAssets a = Ball(id);
  auto& r = root.AddComponent<MeshRenderer>(a.mesh, a.material);
  r.castShadows = false;
  // The sparkle looks are decided by BallStyle alone; other balls end here without a child object.
  if (!BallStyle(id).sparkles) return;
  GameObject& fx = root.world().CreateObject("Sparkles", &root.transform);
  auto& p = fx.AddComponent<ParticleEffect>();
  p.loop = true;
  // Ample: 12 a second living at most 0.6 s is about 7 at once.
  p.maxParticles = 24;
  p.rateOverTime = 12.f;
  p.startLifetime = {0.3f, 0.6f};
  p.startSpeed = {0.2f, 0.6f};
  p.startSize = {0.05f, 0.1f};
  p.startColorMin = BallStyle(id).stripes;
  p.startColorMax = Vec4(1.f);
  p.endSize = 0.f;
  p.endAlpha = 0.f;
  p.radius = 0.2f;
  // Sparks already released stay where they are in the world, so a moving ball leaves them behind
  // as a trail.
  p.simulationSpace = ParticleEffect::Space::World;
}

}  // namespace

// ---- 1. looks (public) ----------------------------------------------------------------------

Kit BodyKit(int id) {
  // An unknown id gets kit 0, which also keeps the table lookups below in range.
  if (id < 0 || id >= BodyCount) id = 0;
  Kit k{};
  if (id >= ClassicFirst) {
    // kClassic has eight entries, so there can be no more than eight ids from ClassicFirst to
    // BodyCount.
    const int c = id - ClassicFirst;
    k.jersey = Hex(kClassic[size_t(c)]);
    k.trim = Hex(0xefe6d2);
    k.pants = Hex(0xd8cfb8);
    k.helmet = Hex(0x6b4423);
    // Three entries further on, so the socks never match the jersey: c = 6 takes entry 1.
    k.socks = Hex(kClassic[size_t((c + 3) % 8)]);
    k.pattern = c % 2 == 0 ? 2 : 1;
    k.helmetStripe = false;
  } else {
    // (jersey, pattern) differ for every id below 64, so no two kits look alike.
    const int main = id % 16, pattern = (id / 16) % 4;
    // Example, id 21: main 5, pattern 1, second (147 + 5) % 16 = 8. 21 divides by 3, so the pants
    // are near white; it is odd, so the helmet takes the trim colour; 21 % 5 is 1, so it has a
    // stripe.
    int second = (id * 7 + 5) % 16;
    if (second == main) second = (second + 1) % 16;
    k.jersey = Hex(kTeam[size_t(main)]);
    k.trim = Hex(kTeam[size_t(second)]);
    k.pants = id % 3 == 0 ? Hex(0xf2f2f2) : Hex(kTeam[size_t((main + 11) % 16)]);
    k.helmet = id % 2 == 0 ? k.jersey : k.trim;
    k.socks = k.trim;
    k.pattern = pattern;
    k.helmetStripe = id % 5 != 0;
  }
  k.skin = Hex(kSkinTones[size_t(id % 4)]);
  return k;
}

Kit TeammateKit(int id) {
  Kit k = BodyKit(id);
  // Helmet and socks were set before the swap and keep their colours, so a helmet that matched the
  // jersey now matches the trim.
  std::swap(k.jersey, k.trim);
  return k;
}

BallLook BallStyle(int id) {
  if (id < 0 || id >= BallCount) id = 0;
  static constexpr std::array<uint32_t, 12> leather{0x7a3e1d, 0x5b2c12, 0x9c5a2c, 0xc8102e, 0x00338d, 0x0b6e4f,
                                                    0xffb612, 0x4f2683, 0x101820, 0xf2f2f2, 0xfb4f14, 0x00b5e2};
  BallLook l{};
  // The leathers repeat after 12 ids: 13 has the same one as 1, told apart by its stripes.
  l.leather = Hex(leather[size_t(id % 12)]);
  // Ids 12 to 23 all have stripes; below 12 only 0, 3, 6 and 9 do.
  l.stripedEnds = id / 12 == 1 || id % 3 == 0;
  // Leather 9 is nearly white, so pale stripes and laces would vanish on it; it gets red and dark
  // ones instead.
  l.stripes = id % 12 == 9 ? Hex(0xc8102e) : Hex(0xf7f7f0);
  l.laces = id % 12 == 9 ? Hex(0x202020) : Hex(0xffffff);
  l.sparkles = id >= 20;
  return l;
}

Kit EnemyGenKit(int id) {
  // Six opponents in colours the runner kits use least, so a defender never looks like a teammate.
  static constexpr std::array<std::array<uint32_t, 4>, EnemyGenCount> kits{{
      {0x1b1b1b, 0xc9a227, 0x1b1b1b, 0xc9a227},
      {0x6e0f1f, 0xf2f2f2, 0xd9d9d9, 0x6e0f1f},
      {0x2c3e50, 0xbdc3c7, 0xbdc3c7, 0x2c3e50},
      {0x4a235a, 0xf4d03f, 0x4a235a, 0xf4d03f},
      {0x145a32, 0xf2f2f2, 0xf2f2f2, 0x145a32},
      {0x784212, 0xf0b27a, 0xf2f2f2, 0x784212},
  }};
  // Columns are jersey, trim, pants and helmet. The index wraps, so id 7 takes row 1.
  const auto& c = kits[size_t(((id % EnemyGenCount) + EnemyGenCount) % EnemyGenCount)];
  Kit k{};
  k.jersey = Hex(c[0]);
  k.trim = Hex(c[1]);
  k.pants = Hex(c[2]);
  k.helmet = Hex(c[3]);
  k.socks = k.jersey;
  // Pattern, stripe and skin tone come from the id and not from the table row.
  k.pattern = id % 4;
  k.helmetStripe = id % 2 == 1;
  k.skin = Hex(kSkinTones[size_t((id + 1) % 4)]);
  return k;
}

Kit EnemyClassicKit(int id) {
  // The same era as the runner's classic kit, in the other side's colours.
  Kit k = BodyKit(ClassicFirst + ((id % EnemyClassicCount) + EnemyClassicCount) % EnemyClassicCount);
  // The pale pants colour becomes the jersey and the strong classic colour the pants. For id 0 the
  // jersey is 0xd8cfb8, the pants 0x7b1e1e and the trim entry 4, 0x3d2b56.
  std::swap(k.jersey, k.pants);
  k.trim = Hex(kClassic[size_t((id + 4) % 8)]);
  return k;
}

Kit EnemyHalloweenKit() {
  Kit k{};
  k.jersey = Hex(0x141414);
  k.trim = Hex(0xf28c28);
  k.pants = Hex(0x3b1f4a);
  // The same orange as the disc in PumpkinFace, so the sprite blends into the helmet.
  k.helmet = Hex(0xf28c28);
  k.socks = Hex(0xf28c28);
  k.skin = Hex(0x9fd36b);
  k.pattern = 2;
  k.helmetStripe = false;
  return k;
}

// These functions only put a name together and check no range. Register and every later lookup
// must use the same ones, or a template will not be found.
std::string BodyTemplate(int id) { return "BodySkin" + std::to_string(id); }
std::string EnemyGenTemplate(int id) { return "EnemyGen" + std::to_string(id); }
std::string EnemyGenRagdollTemplate(int id) { return "EnemyGenRagdoll" + std::to_string(id); }
std::string EnemyClassicTemplate(int id) { return "EnemyClassic" + std::to_string(id); }
std::string EnemyClassicRagdollTemplate(int id) { return "EnemyClassicRagdoll" + std::to_string(id); }
std::string RagdollTemplate(int id) { return "RagdollSkin" + std::to_string(id); }
// Ask this before using a teammate template name: ids from TeammateCount up to ClassicFirst have
// none.
bool HasTeammateKit(int id) { return (id >= 0 && id < TeammateCount) || (id >= ClassicFirst && id < BodyCount); }
std::string TeammateTemplate(int id) { return "TeammateSkin" + std::to_string(id); }
std::string TeammateRagdollTemplate(int id) { return "TeammateRagdoll" + std::to_string(id); }
std::string BallTemplate(int id) { return "BallSkin" + std::to_string(id); }

// Made on the first call and shared by all callers for the life of the process, so changing it
// would show on everything that wears it.
const std::shared_ptr<Material>& InactiveMaterial() {
  static const std::shared_ptr<Material> m = [] {
    auto mat = std::make_shared<Material>("Standard", "Inactive");
    mat->SetColor(Vec4(0.3f, 0.3f, 0.32f, 1.f));
    return mat;
  }();
  return m;
}

// Shared like InactiveMaterial. Being unlit, its warm white does not depend on the scene's lights.
const std::shared_ptr<Material>& AdditiveMaterial() {
  static const std::shared_ptr<Material> m = [] {
    auto mat = std::make_shared<Material>("Unlit", "Additive");
    mat->SetColor(Vec4(1.f, 1.f, 0.9f, 1.f));
    return mat;
  }();
  return m;
}

// ---- 5. registration ----------------------------------------------------------------------------

void Register(World& world) {
  // Made now: the restore flicker first asks for its flash during a run.
  InactiveMaterial();
  AdditiveMaterial();
  auto pair = [&world](const std::string& body, const std::string& ragdoll, Version v, int id,
                       const char* controller) {
    // The lambdas run long after Register has returned, so they copy their values. Body is called
    // inside them, which is why registering a skin builds no mesh.
    world.templates.Register(body, [v, id, controller](GameObject& root) { BuildBodyModel(root, Body(v, id), controller); });
    // Only defenders' ragdolls get an Animator; null tells BuildRagdollModel to leave it out.
    const char* ragdollController = v == Version::Runner || v == Version::Teammate ? nullptr : controller;
    world.templates.Register(ragdoll, [v, id, ragdollController](GameObject& root) {
      BuildRagdollModel(root, Body(v, id), ragdollController);
    });
  };
  for (int id = 0; id < BodyCount; ++id) pair(BodyTemplate(id), RagdollTemplate(id), Version::Runner, id, "runner");
  for (int id = 0; id < BodyCount; ++id)
    if (HasTeammateKit(id)) pair(TeammateTemplate(id), TeammateRagdollTemplate(id), Version::Teammate, id, "runner");
  for (int id = 0; id < EnemyGenCount; ++id)
    pair(EnemyGenTemplate(id), EnemyGenRagdollTemplate(id), Version::EnemyGen, id, "enemy");
  for (int id = 0; id < EnemyClassicCount; ++id)
    pair(EnemyClassicTemplate(id), EnemyClassicRagdollTemplate(id), Version::EnemyClassic, id, "enemy");
  // Id 0 throughout, so body and ragdoll share one cache entry.
  world.templates.Register(EnemyHalloween,
                           [](GameObject& root) { BuildHalloweenModel(root, Body(Version::EnemyHalloween, 0)); });
  world.templates.Register(EnemyHalloweenRagdoll,
                           [](GameObject& root) { BuildRagdollModel(root, Body(Version::EnemyHalloween, 0), "enemy"); });
  world.templates.Register(EnemyColliders, [](GameObject& root) { BuildSensingSphere(root); });
  world.templates.Register(TeammateZone, [](GameObject& root) { BuildTeammateZone(root); });
  // The id is captured by value: each template must keep its own, not the loop's last.
  for (int id = 0; id < BallCount; ++id)
    world.templates.Register(BallTemplate(id), [id](GameObject& root) { BuildBallModel(root, id); });
  ShadowTemplate::Register(world);
  EventPropModels::Register(world);
  PieceModels::Register(world);
}

}  // namespace SkinModels
