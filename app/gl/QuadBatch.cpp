/*
 * Collects coloured, textured quads and triangles in memory and draws them in batches with one
 * shader program. Init builds the program and a fixed index buffer, Begin sets the transform, Quad
 * and Triangle append four vertices each, and Flush uploads and draws what has gathered. Flush
 * also runs when the batch is full or a new Begin comes. The texture is whatever the caller has
 * bound to unit 0, so it must call Flush before binding another one.
 */
#include "app/gl/QuadBatch.h"

#include <cmath>
#include <cstddef>
#include <glm/gtc/type_ptr.hpp>

namespace {
const char* VertexSource = R"(#version 300 es
uniform mat4 uTransform;
in vec3 aPosition;
in vec2 aUV;
in vec4 aColor;
out vec2 vUV;
out vec4 vColor;
void main() {
  vUV = aUV;
  vColor = aColor;
  gl_Position = uTransform * vec4(aPosition, 1.0);
})";
const char* FragmentSource = R"(#version 300 es
precision mediump float;
uniform sampler2D uAtlas;
in vec2 vUV;
in vec4 vColor;
out vec4 outColor;
void main() { outColor = texture(uAtlas, vUV) * vColor; })";
// Init's attribute pointers use locations 0, 1 and 2 in this order.
const char* const Attributes[] = {"aPosition", "aUV", "aColor", nullptr};
}  // namespace

QuadBatch::~QuadBatch() {
  if (vao_) gl::DeleteVertexArrays(1, &vao_);
  if (vbo_) gl::DeleteBuffers(1, &vbo_);
  if (ibo_) gl::DeleteBuffers(1, &ibo_);
}

bool QuadBatch::Init() {
  if (!program_.Build("quads", VertexSource, FragmentSource, Attributes)) return false;
  transformLoc_ = program_.Uniform("uTransform");
  program_.Use();
  gl::Uniform1i(program_.Uniform("uAtlas"), 0);
  vertices_.reserve(size_t(MaxQuads) * 4);

  std::vector<uint16_t> indices;
  indices.reserve(size_t(MaxQuads) * 6);
  // 16-bit indices cover 16384 quads; MaxQuads stays under that.
  static_assert(MaxQuads * 4 <= 65536);
  for (int q = 0; q < MaxQuads; ++q) {
    const uint16_t b = uint16_t(q * 4);
    // Two triangles over corners 0 to 3; quad 1 has b = 4 and gets 4, 5, 6, 4, 6, 7.
    for (uint16_t k : {0, 1, 2, 0, 2, 3}) indices.push_back(uint16_t(b + k));
  }
  gl::GenVertexArrays(1, &vao_);
  gl::GenBuffers(1, &vbo_);
  gl::GenBuffers(1, &ibo_);
  gl::BindVertexArray(vao_);
  gl::BindBuffer(GL_ARRAY_BUFFER, vbo_);
  gl::BufferData(GL_ARRAY_BUFFER, GLsizeiptr(sizeof(Vertex) * size_t(MaxQuads) * 4), nullptr, GL_STREAM_DRAW);
  gl::BindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
  gl::BufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * 2), indices.data(), GL_STATIC_DRAW);
  gl::EnableVertexAttribArray(0);
  gl::VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), (void*)offsetof(Vertex, x));
  gl::EnableVertexAttribArray(1);
  gl::VertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), (void*)offsetof(Vertex, u));
  gl::EnableVertexAttribArray(2);
  gl::VertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex), (void*)offsetof(Vertex, rgba));
  gl::BindVertexArray(0);
  return true;
}

void QuadBatch::Begin(const Mat4& transform) {
  // Quads already gathered belong to the old transform and have to be drawn before the uniform
  // changes.
  Flush();
  program_.Use();
  gl::UniformMatrix4fv(transformLoc_, 1, GL_FALSE, glm::value_ptr(transform));
}

// uv holds left, top, right, bottom: (0.1, 0.2, 0.3, 0.4) puts (0.1, 0.4) at bl and (0.3, 0.2) at
// tr.
void QuadBatch::Quad(const Vec3& bl, const Vec3& br, const Vec3& tr, const Vec3& tl, const Vec4& uv,
                     const Vec4& c) {
  if (vertices_.size() + 4 > size_t(MaxQuads) * 4) Flush();
  const uint8_t r = math::UnitByte(c.r), g = math::UnitByte(c.g), b = math::UnitByte(c.b), a = math::UnitByte(c.a);
  vertices_.push_back({bl.x, bl.y, bl.z, uv.x, uv.w, {r, g, b, a}});
  vertices_.push_back({br.x, br.y, br.z, uv.z, uv.w, {r, g, b, a}});
  vertices_.push_back({tr.x, tr.y, tr.z, uv.z, uv.y, {r, g, b, a}});
  vertices_.push_back({tl.x, tl.y, tl.z, uv.x, uv.y, {r, g, b, a}});
}

void QuadBatch::Triangle(const Vec3 p[3], const Vec2 uv[3], const Vec4& c) {
  if (vertices_.size() + 4 > size_t(MaxQuads) * 4) Flush();
  const uint8_t r = math::UnitByte(c.r), g = math::UnitByte(c.g), b = math::UnitByte(c.b), a = math::UnitByte(c.a);
  // Repeating the last corner fills the quad's four slots; the index pattern's second triangle
  // then has no area and draws nothing.
  for (int k : {0, 1, 2, 2})
    vertices_.push_back({p[k].x, p[k].y, p[k].z, uv[k].x, uv[k].y, {r, g, b, a}});
}

void QuadBatch::Flush() {
  if (vertices_.empty()) return;
  program_.Use();
  gl::BindVertexArray(vao_);
  gl::BindBuffer(GL_ARRAY_BUFFER, vbo_);
  gl::BufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(vertices_.size() * sizeof(Vertex)), vertices_.data());
  // Four vertices make six indices, so 8 vertices draw 12 from the start of the index buffer.
  gl::DrawElements(GL_TRIANGLES, GLsizei(vertices_.size() / 4 * 6), GL_UNSIGNED_SHORT, nullptr);
  gl::BindVertexArray(0);
  ++drawCalls;
  vertices_.clear();
}
