/*
 * Models six small holiday props out of spheres, boxes, cones and cylinders, and makes them
 * available to a world by name. Register walks the prop table and gives the world's templates one
 * callback per row. When a callback runs, it asks LookOf for that row's mesh and material and puts
 * them on a renderer on the object it was given. The looks sit in one static cache filled without
 * a lock, so the callbacks have to run on one thread.
 */
#include "runner/EventPropModels.h"

#include <array>
#include <memory>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"

namespace EventPropModels {
namespace {

// Places a primitive in the prop's own space, whose origin is the ground point; angles are in
// degrees.
Mat4 At(const Vec3& p, const Vec3& euler = Vec3(0.f), const Vec3& s = Vec3(1.f)) {
  return math::Compose(p, math::Euler(euler), s);
}

const Vec4 kOrange(1.f, 0.45f, 0.05f, 1.f);
const Vec4 kStem(0.3f, 0.45f, 0.15f, 1.f);
const Vec4 kGlow(1.f, 0.85f, 0.2f, 1.f);
const Vec4 kStone(0.55f, 0.56f, 0.6f, 1.f);
const Vec4 kDark(0.08f, 0.07f, 0.1f, 1.f);
const Vec4 kWood(0.4f, 0.26f, 0.13f, 1.f);
const Vec4 kSnow(0.96f, 0.97f, 1.f, 1.f);
const Vec4 kCarrot(1.f, 0.5f, 0.1f, 1.f);
const Vec4 kRed(0.8f, 0.08f, 0.1f, 1.f);
const Vec4 kGold(1.f, 0.8f, 0.15f, 1.f);
const Vec4 kFir(0.07f, 0.42f, 0.2f, 1.f);

// Halloween 0: the face is lit from inside, so its cut-outs glow.
std::shared_ptr<const Mesh> Pumpkin() {
  MeshBuilder b;
  // The half height is 0.6 x 0.85 = 0.51 around y 0.5, so the pumpkin rests on the ground. Its
  // face is on the -z side, towards a runner coming along +z.
  b.AddSphere(At(Vec3(0.f, 0.5f, 0.f), Vec3(0.f), Vec3(1.2f, 0.85f, 1.2f)), 0.6f, kOrange);
  b.AddCylinder(At(Vec3(0.f, 1.05f, 0.f), Vec3(0.f, 0.f, 10.f)), 0.07f, 0.3f, kStem);
  for (float x : {-0.22f, 0.22f})
    b.AddCone(At(Vec3(x, 0.65f, -0.69f), Vec3(-90.f, 0.f, 0.f)), 0.1f, 0.05f, kGlow);
  b.AddBox(At(Vec3(0.f, 0.38f, -0.68f)), Vec3(0.45f, 0.1f, 0.05f), kGlow);
  return b.Build("pumpkin");
}

// Halloween 1.
std::shared_ptr<const Mesh> Gravestone() {
  MeshBuilder b;
  b.AddBox(At(Vec3(0.f, 0.55f, 0.f)), Vec3(0.8f, 1.1f, 0.2f), kStone);
  // A disc lying along z, as wide and as deep as the slab, rounds its top up to y 1.5.
  b.AddCylinder(At(Vec3(0.f, 1.1f, 0.f), Vec3(90.f, 0.f, 0.f)), 0.4f, 0.2f, kStone);
  // The slab's front is at z -0.1 and the cross reaches -0.12, so it stands out instead of
  // flickering in the same plane.
  b.AddBox(At(Vec3(0.f, 0.75f, -0.11f)), Vec3(0.08f, 0.45f, 0.02f), kDark);
  b.AddBox(At(Vec3(0.f, 0.85f, -0.11f)), Vec3(0.3f, 0.08f, 0.02f), kDark);
  b.AddBox(At(Vec3(0.f, 0.03f, -0.3f)), Vec3(0.9f, 0.06f, 0.5f), Vec4(0.3f, 0.25f, 0.2f, 1.f));
  return b.Build("gravestone");
}

// Halloween 2: a bat silhouette on a crooked post.
std::shared_ptr<const Mesh> Bat() {
  MeshBuilder b;
  b.AddCylinder(At(Vec3(0.f, 0.7f, 0.f), Vec3(0.f, 0.f, 4.f)), 0.06f, 1.4f, kWood);
  b.AddSphere(At(Vec3(0.f, 1.55f, 0.f), Vec3(0.f), Vec3(1.f, 1.3f, 0.8f)), 0.15f, kDark);
  for (float side : {-1.f, 1.f}) {
    // side mirrors both the offset and the roll, so both wings droop outwards.
    b.AddBox(At(Vec3(side * 0.38f, 1.6f, 0.f), Vec3(0.f, 0.f, side * -15.f)), Vec3(0.55f, 0.2f, 0.03f),
             kDark);
    b.AddCone(At(Vec3(side * 0.08f, 1.78f, 0.f)), 0.05f, 0.12f, kDark);
  }
  return b.Build("bat");
}

// Christmas 0.
std::shared_ptr<const Mesh> Snowman() {
  MeshBuilder b;
  // The balls overlap, 0 to 0.9, 0.78 to 1.42 and 1.36 to 1.8, which leaves no gaps; the scarf
  // hides the upper joint.
  b.AddSphere(At(Vec3(0.f, 0.45f, 0.f)), 0.45f, kSnow);
  b.AddSphere(At(Vec3(0.f, 1.1f, 0.f)), 0.32f, kSnow);
  b.AddSphere(At(Vec3(0.f, 1.58f, 0.f)), 0.22f, kSnow);
  b.AddCone(At(Vec3(0.f, 1.58f, -0.3f), Vec3(-90.f, 0.f, 0.f)), 0.04f, 0.2f, kCarrot);
  for (float x : {-0.08f, 0.08f}) b.AddSphere(At(Vec3(x, 1.66f, -0.19f)), 0.03f, kDark);
  b.AddCylinder(At(Vec3(0.f, 1.82f, 0.f)), 0.2f, 0.04f, kDark);
  b.AddCylinder(At(Vec3(0.f, 1.95f, 0.f)), 0.13f, 0.25f, kDark);
  b.AddCylinder(At(Vec3(0.f, 1.36f, 0.f)), 0.24f, 0.08f, kRed);
  return b.Build("snowman");
}

// Christmas 1.
std::shared_ptr<const Mesh> Present() {
  MeshBuilder b;
  b.AddBox(At(Vec3(0.f, 0.35f, 0.f)), Vec3(0.7f, 0.7f, 0.7f), kRed);
  // The ribbons are 0.02 larger than the box, so they show 0.01 proud of each face they cross.
  b.AddBox(At(Vec3(0.f, 0.35f, 0.f)), Vec3(0.72f, 0.72f, 0.12f), kGold);
  b.AddBox(At(Vec3(0.f, 0.35f, 0.f)), Vec3(0.12f, 0.72f, 0.72f), kGold);
  for (float side : {-1.f, 1.f})
    b.AddSphere(At(Vec3(side * 0.1f, 0.76f, 0.f), Vec3(0.f), Vec3(1.f, 0.6f, 0.6f)), 0.1f, kGold);
  return b.Build("present");
}

// Christmas 2.
std::shared_ptr<const Mesh> Fir() {
  MeshBuilder b;
  b.AddCylinder(At(Vec3(0.f, 0.15f, 0.f)), 0.1f, 0.3f, kWood);
  b.AddCone(At(Vec3(0.f, 0.6f, 0.f)), 0.6f, 0.7f, kFir);
  b.AddCone(At(Vec3(0.f, 1.f, 0.f)), 0.45f, 0.6f, kFir);
  b.AddCone(At(Vec3(0.f, 1.35f, 0.f)), 0.3f, 0.5f, kFir);
  b.AddSphere(At(Vec3(0.f, 1.68f, 0.f), Vec3(0.f), Vec3(1.f, 1.f, 0.4f)), 0.1f, kGold);
  return b.Build("fir");
}

using MeshFn = std::shared_ptr<const Mesh> (*)();

struct Prop {
  const char* prefix;
  int id;
  MeshFn mesh;
};
// The size follows PropCount: raising it without adding rows leaves entries with null pointers,
// which Register would then use.
constexpr std::array<Prop, 2 * PropCount> kProps{{{Halloween, 0, Pumpkin},
                                                  {Halloween, 1, Gravestone},
                                                  {Halloween, 2, Bat},
                                                  {Christmas, 0, Snowman},
                                                  {Christmas, 1, Present},
                                                  {Christmas, 2, Fir}}};

struct Look {
  std::shared_ptr<const Mesh> mesh;
  std::shared_ptr<Material> material;
};

// Vertex colours carry the looks; each prop's one material draws it.
const Look& LookOf(size_t index) {
  static std::array<Look, kProps.size()> looks;
  Look& l = looks[index];
  // The mesh doubles as the built flag.
  if (!l.mesh) {
    l.mesh = kProps[index].mesh();
    l.material = Material::Create("Standard", Vec4(1.f));
  }
  return l;
}

}  // namespace

std::string Template(const char* prefix, int id) { return prefix + std::to_string(id); }

void Register(World& world) {
  for (size_t i = 0; i < kProps.size(); ++i)
    world.templates.Register(Template(kProps[i].prefix, kProps[i].id), [i](GameObject& root) {
      // Looked up inside the callback, so registering builds no meshes.
      const Look& l = LookOf(i);
      root.AddComponent<MeshRenderer>(l.mesh, l.material);
    });
}

}  // namespace EventPropModels
