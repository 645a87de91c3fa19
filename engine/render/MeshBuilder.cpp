/*
 * Gathers primitives and copied meshes into one growing mesh, which Build hands over before
 * emptying the builder. Each Add or Append call first stores its placement through Begin; Vertex
 * then carries positions and normals into mesh space, and the shape helpers join the returned
 * indices through Triangle. Face, Lathe and Disc use whatever placement Begin last set, and
 * BeginSubMesh splits the index list at the point reached so far.
 */
#include "engine/render/MeshBuilder.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {
constexpr float Pi = 3.14159265358979f;
}

void MeshBuilder::Begin(const Mat4& at) {
  at_ = at;
  // Normals need the inverse transpose to stay perpendicular under uneven scale: with scale (2, 1,
  // 1) the normal (1, 1, 0) becomes (0.5, 1, 0), and Vertex restores its length. The placement
  // must be invertible, so no axis may be scaled to 0.
  normalAt_ = glm::transpose(glm::inverse(glm::mat3(at)));
}

uint32_t MeshBuilder::Vertex(const Vec3& p, const Vec3& n, const Vec2& uv, const Vec4& color) {
  mesh_.positions.push_back(Vec3(at_ * Vec4(p, 1.f)));
  const Vec3 wn = normalAt_ * n;
  const float len = glm::length(wn);
  mesh_.normals.push_back(len > 0.f ? wn / len : Vec3(0.f, 1.f, 0.f));
  mesh_.uvs.push_back(uv);
  mesh_.colors.push_back(color);
  return uint32_t(mesh_.positions.size() - 1);
}

// The winding follows from the analytic normals rather than from each primitive's index
// order, so a mirroring placement (negative determinant) still yields front faces outwards.
void MeshBuilder::Triangle(uint32_t a, uint32_t b, uint32_t c) {
  const auto& p = mesh_.positions;
  const auto& n = mesh_.normals;
  const Vec3 face = glm::cross(p[b] - p[a], p[c] - p[a]);
  // The summed vertex normals stand for the outside, so they must be right before a triangle is
  // added. A face pointing against them has b and c swapped.
  if (glm::dot(face, n[a] + n[b] + n[c]) < 0.f) std::swap(b, c);
  mesh_.indices.insert(mesh_.indices.end(), {a, b, c});
}

void MeshBuilder::Face(const Vec3& c, const Vec3& n, const Vec3& u, const Vec3& v, const Vec4& color) {
  // c is the centre, u and v are half edges, and the corners go round the quad in order. Each face
  // has its own four vertices, so a box keeps hard edges.
  const uint32_t a = Vertex(c - u - v, n, {0, 0}, color);
  const uint32_t b = Vertex(c - u + v, n, {0, 1}, color);
  const uint32_t d = Vertex(c + u + v, n, {1, 1}, color);
  const uint32_t e = Vertex(c + u - v, n, {1, 0}, color);
  Triangle(a, b, d);
  Triangle(a, d, e);
}

MeshBuilder& MeshBuilder::AddBox(const Mat4& at, const Vec3& size, const Vec4& color) {
  Begin(at);
  const Vec3 h = size * 0.5f;
  const Vec3 x(h.x, 0, 0), y(0, h.y, 0), z(0, 0, h.z);
  Face(x, {1, 0, 0}, z, y, color);
  Face(-x, {-1, 0, 0}, -z, y, color);
  Face(y, {0, 1, 0}, x, z, color);
  Face(-y, {0, -1, 0}, -x, z, color);
  Face(z, {0, 0, 1}, -x, y, color);
  Face(-z, {0, 0, -1}, x, y, color);
  return *this;
}

MeshBuilder& MeshBuilder::AddQuad(const Mat4& at, float width, float height, const Vec4& color) {
  Begin(at);
  Face(Vec3(0.f), {0, 0, -1}, {width * 0.5f, 0, 0}, {0, height * 0.5f, 0}, color);
  return *this;
}

MeshBuilder& MeshBuilder::AddPlane(const Mat4& at, float width, float depth, const Vec4& color,
                                   int subdivisions) {
  Begin(at);
  const int s = std::max(subdivisions, 1);
  const uint32_t first = uint32_t(mesh_.positions.size());
  for (int i = 0; i <= s; ++i)
    for (int j = 0; j <= s; ++j) {
      const float u = float(i) / float(s), v = float(j) / float(s);
      Vertex({(u - 0.5f) * width, 0.f, (v - 0.5f) * depth}, {0, 1, 0}, {u, v}, color);
    }
  // Maps a grid position to its vertex, j running fastest as in the loop above: for s = 2, (1, 2)
  // is first + 5.
  auto at2 = [&](int i, int j) { return first + uint32_t(i * (s + 1) + j); };
  for (int i = 0; i < s; ++i)
    for (int j = 0; j < s; ++j) {
      Triangle(at2(i, j), at2(i, j + 1), at2(i + 1, j + 1));
      Triangle(at2(i, j), at2(i + 1, j + 1), at2(i + 1, j));
    }
  return *this;
}

// Sweeps a profile around the y axis, one ring of vertices per point, and joins neighbouring rings
// with up to two triangles per segment. Fewer than two points give no triangles.
void MeshBuilder::Lathe(const ProfilePoint* profile, int count, const Vec4& color, int segments) {
  segments = std::max(segments, 3);
  const uint32_t first = uint32_t(mesh_.positions.size());
  for (int k = 0; k < count; ++k) {
    const ProfilePoint& pp = profile[k];
    const float v = count > 1 ? 1.f - float(k) / float(count - 1) : 0.f;
    // The last vertex of a ring repeats the first position with u = 1, so the texture does not run
    // backwards across the seam.
    for (int j = 0; j <= segments; ++j) {
      const float phi = 2.f * Pi * float(j) / float(segments);
      const float c = std::cos(phi), s = std::sin(phi);
      Vertex({pp.radius * c, pp.y, pp.radius * s}, {pp.normalRadial * c, pp.normalY, pp.normalRadial * s},
             {float(j) / float(segments), v}, color);
    }
  }
  const uint32_t ring = uint32_t(segments + 1);
  for (int k = 0; k + 1 < count; ++k)
    for (uint32_t j = 0; j < uint32_t(segments); ++j) {
      const uint32_t a = first + uint32_t(k) * ring + j, b = a + 1, c = a + ring + 1, d = a + ring;
      // Rings of radius 0 (poles, apex) give one triangle of each pair zero area: skip it.
      if (profile[k].radius > 0.f) Triangle(a, b, c);
      if (profile[k + 1].radius > 0.f) Triangle(a, c, d);
    }
}

void MeshBuilder::Disc(float y, float radius, bool up, const Vec4& color, int segments) {
  segments = std::max(segments, 3);
  const Vec3 n(0, up ? 1.f : -1.f, 0);
  const uint32_t centre = Vertex({0, y, 0}, n, {0.5f, 0.5f}, color);
  for (int j = 0; j <= segments; ++j) {
    const float phi = 2.f * Pi * float(j) / float(segments);
    const float c = std::cos(phi), s = std::sin(phi);
    Vertex({radius * c, y, radius * s}, n, {0.5f + 0.5f * c, 0.5f + 0.5f * s}, color);
  }
  // Rim vertex j is centre + 1 + j. Triangle turns the fan to match n, so one loop serves both
  // facings.
  for (uint32_t j = 0; j < uint32_t(segments); ++j) Triangle(centre, centre + 1 + j, centre + 2 + j);
}

MeshBuilder& MeshBuilder::AddSphere(const Mat4& at, float radius, const Vec4& color, int segments,
                                    int rings) {
  Begin(at);
  rings = std::max(rings, 2);
  std::vector<ProfilePoint> profile;
  for (int i = 0; i <= rings; ++i) {
    const float t = Pi * float(i) / float(rings);
    // In floats sin(Pi) is not exactly 0, and Lathe drops pole triangles only for a radius of 0 or
    // less, so both ends are set by hand.
    const float s = i == 0 || i == rings ? 0.f : std::sin(t);
    profile.push_back({radius * s, radius * std::cos(t), s, std::cos(t)});
  }
  Lathe(profile.data(), int(profile.size()), color, segments);
  return *this;
}

MeshBuilder& MeshBuilder::AddCapsule(const Mat4& at, float radius, float height, const Vec4& color,
                                     int segments) {
  Begin(at);
  // The height includes both caps: height 2 with radius 0.5 leaves half = 0.5, a straight part 1
  // long. A height below the diameter gives 0 and so a sphere.
  const float half = std::max(height * 0.5f - radius, 0.f);
  const int quarter = std::max(segments / 4, 2);
  std::vector<ProfilePoint> profile;
  for (int i = 0; i <= quarter; ++i) {
    const float t = 0.5f * Pi * float(i) / float(quarter);
    const float s = i == 0 ? 0.f : std::sin(t);
    profile.push_back({radius * s, half + radius * std::cos(t), s, std::cos(t)});
  }
  // The equator is written twice, at +half and -half; the strip Lathe makes between these rings is
  // the straight wall.
  for (int i = 0; i <= quarter; ++i) {
    const float t = 0.5f * Pi + 0.5f * Pi * float(i) / float(quarter);
    const float s = i == quarter ? 0.f : std::sin(t);
    profile.push_back({radius * s, -half + radius * std::cos(t), s, std::cos(t)});
  }
  Lathe(profile.data(), int(profile.size()), color, segments);
  return *this;
}

MeshBuilder& MeshBuilder::AddCylinder(const Mat4& at, float radius, float height, const Vec4& color,
                                      int segments) {
  Begin(at);
  const float h = height * 0.5f;
  const ProfilePoint side[] = {{radius, h, 1, 0}, {radius, -h, 1, 0}};
  Lathe(side, 2, color, segments);
  Disc(h, radius, true, color, segments);
  Disc(-h, radius, false, color, segments);
  return *this;
}

MeshBuilder& MeshBuilder::AddCone(const Mat4& at, float radius, float height, const Vec4& color,
                                  int segments) {
  Begin(at);
  const float h = height * 0.5f;
  const float len = std::sqrt(height * height + radius * radius);
  // The normal is perpendicular to the slope: radius 3 and height 4 give length 5 and normal (0.8,
  // 0.6).
  const float nr = len > 0.f ? height / len : 1.f, ny = len > 0.f ? radius / len : 0.f;
  const ProfilePoint side[] = {{0.f, h, nr, ny}, {radius, -h, nr, ny}};
  Lathe(side, 2, color, segments);
  Disc(-h, radius, false, color, segments);
  return *this;
}

void MeshBuilder::AppendRange(const Mesh& m, const SubMesh& range, const Mat4& at, const Vec4* color) {
  Begin(at);
  // Only the vertices the range uses are copied, renumbered in first-use order.
  std::vector<uint32_t> remap(m.positions.size(), UINT32_MAX);
  const uint32_t end = std::min<uint32_t>(range.indexStart + range.indexCount, uint32_t(m.indices.size()));
  const size_t firstIndex = mesh_.indices.size();
  for (uint32_t i = range.indexStart; i < end; ++i) {
    const uint32_t src = m.indices[i];
    if (src >= m.positions.size()) continue;
    // UINT32_MAX marks a vertex not copied yet: source indices 7, 9, 7 copy two vertices and reuse
    // the first.
    if (remap[src] == UINT32_MAX) {
      const Vec3 n = src < m.normals.size() ? m.normals[src] : Vec3(0, 1, 0);
      const Vec2 uv = src < m.uvs.size() ? m.uvs[src] : Vec2(0.f);
      const Vec4 c = color ? *color : (src < m.colors.size() ? m.colors[src] : Vec4(1.f));
      remap[src] = Vertex(m.positions[src], n, uv, c);
    }
    // Pushed directly and not through Triangle, so the source's own winding is kept whatever its
    // normals say.
    mesh_.indices.push_back(remap[src]);
  }
  // A mirroring placement turns every copied triangle inside out.
  if (glm::determinant(glm::mat3(at)) < 0.f)
    for (size_t t = firstIndex; t + 2 < mesh_.indices.size(); t += 3)
      std::swap(mesh_.indices[t + 1], mesh_.indices[t + 2]);
}

MeshBuilder& MeshBuilder::Append(const Mesh& m, const Mat4& at) {
  AppendRange(m, {0, uint32_t(m.indices.size())}, at, nullptr);
  return *this;
}

MeshBuilder& MeshBuilder::Append(const Mesh& m, const Mat4& at, const Vec4& color) {
  AppendRange(m, {0, uint32_t(m.indices.size())}, at, &color);
  return *this;
}

MeshBuilder& MeshBuilder::Append(const Mesh& m, const SubMesh& range, const Mat4& at) {
  AppendRange(m, range, at, nullptr);
  return *this;
}

MeshBuilder& MeshBuilder::BeginSubMesh() {
  const uint32_t size = uint32_t(mesh_.indices.size());
  // Closes the range since the last call: after a 36-index box it records {0, 36}. Before any
  // triangle it adds nothing, but once a range exists even an empty one is recorded, so material
  // slots keep their numbers.
  if (size > subMeshStart_ || !mesh_.subMeshes.empty())
    mesh_.subMeshes.push_back({subMeshStart_, size - subMeshStart_});
  subMeshStart_ = size;
  return *this;
}

std::shared_ptr<const Mesh> MeshBuilder::Build(std::string name) {
  // Closes the last open range. Without earlier ranges the list stays empty, which means one range
  // over everything.
  if (!mesh_.subMeshes.empty())
    mesh_.subMeshes.push_back({subMeshStart_, uint32_t(mesh_.indices.size()) - subMeshStart_});
  mesh_.name = std::move(name);
  mesh_.RecalculateBounds();
  mesh_.ShrinkToFit();
  auto out = std::make_shared<const Mesh>(std::move(mesh_));
  mesh_ = Mesh();
  subMeshStart_ = 0;
  return out;
}
