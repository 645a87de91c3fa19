// Procedural geometry: sane meshes, outward winding, bounds, sub-meshes, materials.
#include <gtest/gtest.h>

#include "engine/render/Bounds.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/Primitives.h"

namespace {
// Fraction of triangles whose wound normal cross(b - a, c - a) points away from the mesh centre.
float OutwardFraction(const Mesh& m) {
  // `n` counts the triangles that have a usable normal and `out` those of them that face outward,
  // so the result is a fraction of real faces only.
  int out = 0, n = 0;
  for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
    const Vec3 a = m.positions[m.indices[i]], b = m.positions[m.indices[i + 1]],
               c = m.positions[m.indices[i + 2]];
    const Vec3 face = glm::cross(b - a, c - a);
    // A triangle with two corners on one point has a zero cross product and no direction. It is
    // left out of both counts, or it would pull a correct mesh below 1.
    if (glm::length(face) < 1e-9f) continue;
    ++n;
    // The vector from the bounds centre to the triangle's centroid stands for "outward". This
    // holds for shapes whose centre lies behind all of their faces, like the convex ones used
    // here.
    if (glm::dot(face, (a + b + c) / 3.f - m.bounds.center) > 0.f) ++out;
  }
  // A mesh with no usable triangle gives 0, so an expectation of 1 also fails for an empty mesh.
  return n ? float(out) / float(n) : 0.f;
}
}  // namespace

TEST(RenderMesh, PrimitivesAreValidClosedOutwardAndSized) {
  struct Case {
    const char* name;
    std::shared_ptr<const Mesh> mesh;
    Vec3 size;
  } cases[] = {
      {"box", primitives::Box({1, 2, 3}), {1, 2, 3}},
      {"sphere", primitives::Sphere(0.5f), {1, 1, 1}},
      {"capsule", primitives::Capsule(0.5f, 3.f), {1, 3, 1}},
      {"cylinder", primitives::Cylinder(0.5f, 2.f), {1, 2, 1}},
      {"cone", primitives::Cone(0.5f, 1.f), {1, 1, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Stops the test here on a bad mesh, because OutwardFraction looks up positions by index
    // without a range check of its own.
    ASSERT_TRUE(c.mesh->Valid());
    EXPECT_GT(c.mesh->indices.size(), 0u);
    // The sizes are full widths, not half extents: a capsule of radius 0.5 and height 3 must
    // measure 1 x 3 x 1, so its height already includes the round caps.
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(c.mesh->bounds.size()[k], c.size[k], 1e-4f);
    EXPECT_FLOAT_EQ(OutwardFraction(*c.mesh), 1.f);
  }
}

TEST(RenderMesh, FlatShapesFaceTheirDocumentedSide) {
  auto plane = primitives::Plane(4, 2, 3);
  auto quad = primitives::Quad(2, 1);
  ASSERT_TRUE(plane->Valid() && quad->Valid());
  // Three cells a side need 4 x 4 = 16 vertices. The 3 x 3 cells have two triangles each, which
  // makes 18 triangles and 54 indices.
  EXPECT_EQ(plane->vertexCount(), 16u);
  EXPECT_EQ(plane->indices.size(), 3u * 3 * 2 * 3);
  // The first triangle stands for the whole shape, since a flat shape has a single plane.
  auto facing = [](const Mesh& m) {
    const Vec3 a = m.positions[m.indices[0]], b = m.positions[m.indices[1]], c = m.positions[m.indices[2]];
    return glm::normalize(glm::cross(b - a, c - a));
  };
  EXPECT_NEAR(glm::dot(facing(*plane), Vec3(0, 1, 0)), 1.f, 1e-5f);
  EXPECT_NEAR(glm::dot(facing(*quad), Vec3(0, 0, -1)), 1.f, 1e-5f);
}

TEST(RenderMesh, BuilderPlacesColoursAndKeepsWindingUnderMirroring) {
  const Vec4 red(1, 0, 0, 1), blue(0, 0, 1, 1);
  // The box of size 2 at x = 5 covers x from 4 to 6, and the sphere of radius 1 at x = -5 covers
  // -6 to -4. Together they give the bounds checked below.
  auto m = MeshBuilder()
               .AddBox(math::Compose({5, 0, 0}, Quat(1, 0, 0, 0), Vec3(1)), Vec3(2), red)
               .BeginSubMesh()
               .AddSphere(math::Compose({-5, 0, 0}, Quat(1, 0, 0, 0), Vec3(-1, 1, 1)), 1.f, blue)
               .Build("two");
  ASSERT_TRUE(m->Valid());
  EXPECT_EQ(m->subMeshCount(), 2);
  EXPECT_EQ(m->bounds.min(), Vec3(-6, -1, -1));
  EXPECT_EQ(m->bounds.max(), Vec3(6, 1, 1));
  // The last of the two ranges, which an index past the end, such as 7, must fall back to.
  const SubMesh sphere = m->GetSubMesh(1);
  EXPECT_EQ(m->GetSubMesh(7).indexStart, sphere.indexStart) << "extra material slots draw the last range";
  EXPECT_EQ(m->colors[m->indices[0]], red);
  EXPECT_EQ(m->colors[m->indices[sphere.indexStart]], blue);
  // The mirrored sphere's triangles still face away from its centre.
  int outward = 0, total = 0;
  // Walks the sphere's index range alone and measures from its own centre. The centre of the whole
  // mesh is the origin, outside the sphere, so OutwardFraction would misjudge its near side.
  for (uint32_t i = sphere.indexStart; i < sphere.indexStart + sphere.indexCount; i += 3) {
    const Vec3 a = m->positions[m->indices[i]], b = m->positions[m->indices[i + 1]],
               c = m->positions[m->indices[i + 2]];
    const Vec3 face = glm::cross(b - a, c - a);
    if (glm::length(face) < 1e-9f) continue;
    ++total;
    outward += glm::dot(face, (a + b + c) / 3.f - Vec3(-5, 0, 0)) > 0.f;
  }
  EXPECT_EQ(outward, total);

  // Appending through a mirror keeps the copy's faces outward as well.
  auto mirrored =
      MeshBuilder().Append(*primitives::Box(), math::Compose({}, Quat(1, 0, 0, 0), Vec3(1, -1, 1))).Build();
  // A scale of -1 on one axis turns each triangle's winding around, so Append has to swap the
  // index order for the faces to stay outward.
  EXPECT_FLOAT_EQ(OutwardFraction(*mirrored), 1.f);
}

TEST(RenderMesh, BoundsCarriedThroughRotationAndScale) {
  const Bounds unit = Bounds::FromMinMax(Vec3(-1), Vec3(1));
  // Scaling comes first and makes the half extents (2, 1, 1). The 45 degree turn about y then
  // mixes x and z, so the new x extent is 2 * cos 45 + 1 * sin 45, about 2.12.
  const Bounds turned = unit.Transformed(math::Compose({10, 0, 0}, math::Euler(0, 45, 0), Vec3(2, 1, 1)));
  EXPECT_NEAR(turned.center.x, 10.f, 1e-5f);
  EXPECT_NEAR(turned.extents.x, 2.f * 0.7071f + 0.7071f, 1e-3f);
  EXPECT_NEAR(turned.extents.y, 1.f, 1e-5f);
  // A default Bounds holds nothing: it meets no other bounds, and a transform must not turn it
  // into a real box at some point.
  EXPECT_TRUE(Bounds{}.empty());
  EXPECT_FALSE(Bounds{}.Intersects(unit));
  EXPECT_TRUE(Bounds{}.Transformed(Mat4(1.f)).empty());
}

TEST(RenderMaterial, PropertiesByNameWithFallbacks) {
  Material m("Scenery");
  m.SetInt("_FogStart", 100);
  m.SetFloat("_FogEnd", 150.f);
  m.SetColor("_UpColor", {0.88f, 0.88f, 0.88f, 1});
  // Writes the same name again with another value, so the reads below can tell replacing from
  // adding.
  m.SetColor("_UpColor", {0.5f, 0.5f, 0.5f, 1});
  auto tex = std::make_shared<Texture>("road", 4, 4);
  m.SetTexture("_MainTex", tex);
  EXPECT_EQ(m.GetInt("_FogStart"), 100);
  EXPECT_EQ(m.GetFloat("_FogEnd"), 150.f);
  EXPECT_EQ(m.GetColor("_UpColor"), Vec4(0.5f, 0.5f, 0.5f, 1));
  EXPECT_EQ(m.colors().size(), 1u) << "a second write replaces, it does not add";
  EXPECT_EQ(m.GetTexture("_MainTex"), tex.get());
  // The second argument comes back for a name that was never set, while a missing texture gives
  // null.
  EXPECT_EQ(m.GetColor("_Missing", Vec4(0, 0, 0, 1)), Vec4(0, 0, 0, 1));
  EXPECT_EQ(m.GetTexture("_Missing"), nullptr);
  EXPECT_FALSE(m.HasProperty("_FogMin"));
}
