// Textured, coloured quads sampled from the UI atlas, collected on the CPU and drawn in as
// few calls as possible: the UI in pixel space, billboards and blob shadows in world space.
// The vertex store is reserved once; a full store flushes on its own.
#pragma once

#include <cstdint>
#include <vector>

#include "app/gl/ShaderProgram.h"
#include "engine/Math.h"

class QuadBatch {
 public:
  static constexpr int MaxQuads = 8192;

  QuadBatch() = default;
  ~QuadBatch();
  QuadBatch(const QuadBatch&) = delete;
  QuadBatch& operator=(const QuadBatch&) = delete;

  bool Init();
  // Starts a batch drawn with this transform (and the atlas already bound).
  void Begin(const Mat4& transform);
  // Corners counter-clockwise from the bottom left; uv is (u0, v0, u1, v1) with v0 at the top.
  void Quad(const Vec3& bl, const Vec3& br, const Vec3& tr, const Vec3& tl, const Vec4& uv, const Vec4& color);
  // A triangle (drawn as a quad with a repeated corner), with its own uv per corner.
  void Triangle(const Vec3 p[3], const Vec2 uv[3], const Vec4& color);
  void Rect(Vec2 min, Vec2 max, const Vec4& uv, const Vec4& color) {
    Quad({min.x, min.y, 0.f}, {max.x, min.y, 0.f}, {max.x, max.y, 0.f}, {min.x, max.y, 0.f}, uv, color);
  }
  // Draws what is pending (one call); nothing when empty.
  void Flush();
  int drawCalls = 0;

 private:
  struct Vertex {
    float x, y, z, u, v;
    uint8_t rgba[4];
  };
  ShaderProgram program_;
  GLint transformLoc_ = -1;
  GLuint vao_ = 0, vbo_ = 0, ibo_ = 0;
  std::vector<Vertex> vertices_;
};
