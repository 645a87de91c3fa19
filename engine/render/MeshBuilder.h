// Appends procedural primitives, each placed by a matrix and painted one colour, into one mesh.
// A model is a handful of boxes, spheres and capsules built once (scene build or template),
// never per frame.
//
//   auto mesh = MeshBuilder().AddBox(math::Compose(p, q, Vec3(1)), Vec3(1, 2, 1), red)
//                            .AddSphere(head, 0.3f, skin).Build("runner");
//
// Primitives are centred on their origin; cylinders, cones and capsules stand along +y (height
// is the full length, a capsule's includes its caps); planes lie in xz facing +y; quads lie in xy
// facing -z (towards a camera looking along +z). Normals follow the placement (inverse
// transpose), so non-uniform scale is allowed.
#pragma once

#include <memory>
#include <string>

#include "engine/Math.h"
#include "engine/render/Mesh.h"

class MeshBuilder {
 public:
  static constexpr int DefaultSegments = 12;

  MeshBuilder& AddBox(const Mat4& at, const Vec3& size, const Vec4& color = Vec4(1.f));
  MeshBuilder& AddSphere(const Mat4& at, float radius, const Vec4& color = Vec4(1.f),
                         int segments = DefaultSegments, int rings = DefaultSegments / 2);
  MeshBuilder& AddCapsule(const Mat4& at, float radius, float height, const Vec4& color = Vec4(1.f),
                          int segments = DefaultSegments);
  MeshBuilder& AddCylinder(const Mat4& at, float radius, float height, const Vec4& color = Vec4(1.f),
                           int segments = DefaultSegments);
  // Apex at +height/2, base at -height/2.
  MeshBuilder& AddCone(const Mat4& at, float radius, float height, const Vec4& color = Vec4(1.f),
                       int segments = DefaultSegments);
  MeshBuilder& AddPlane(const Mat4& at, float width, float depth, const Vec4& color = Vec4(1.f),
                        int subdivisions = 1);
  MeshBuilder& AddQuad(const Mat4& at, float width, float height, const Vec4& color = Vec4(1.f));
  // Another mesh placed by at; color, when given, replaces its vertex colours. Bones are dropped.
  MeshBuilder& Append(const Mesh& mesh, const Mat4& at);
  MeshBuilder& Append(const Mesh& mesh, const Mat4& at, const Vec4& color);
  MeshBuilder& Append(const Mesh& mesh, const SubMesh& range, const Mat4& at);
  // Later primitives go into a new index range (a new material slot).
  MeshBuilder& BeginSubMesh();

  size_t vertexCount() const { return mesh_.positions.size(); }
  // The mesh so far, with bounds; the builder is left empty.
  std::shared_ptr<const Mesh> Build(std::string name = {});

 private:
  // A point of a surface of revolution about y: ring radius, height, and the normal's radial
  // and vertical parts.
  struct ProfilePoint {
    float radius, y, normalRadial, normalY;
  };
  void Begin(const Mat4& at);
  uint32_t Vertex(const Vec3& p, const Vec3& n, const Vec2& uv, const Vec4& color);
  void Triangle(uint32_t a, uint32_t b, uint32_t c);
  void Face(const Vec3& center, const Vec3& normal, const Vec3& u, const Vec3& v, const Vec4& color);
  void Lathe(const ProfilePoint* profile, int count, const Vec4& color, int segments);
  void Disc(float y, float radius, bool up, const Vec4& color, int segments);
  void AppendRange(const Mesh& mesh, const SubMesh& range, const Mat4& at, const Vec4* color);

  Mesh mesh_;
  uint32_t subMeshStart_ = 0;
  Mat4 at_{1.f};
  glm::mat3 normalAt_{1.f};
};
