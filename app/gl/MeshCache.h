// GPU copies of meshes and textures, keyed on their serials (never reused, unlike
// addresses). An entry is uploaded on first use and released after it has gone unused for
// EvictAfter frames, so meshes the game frees do not pin GPU memory for ever (the scene
// renderer uses every mesh a renderer holds each second, drawn or not). A mesh is
// taken to be immutable once drawn: a changed mesh is a new Mesh object.
#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>

#include "app/gl/GLApi.h"

struct Mesh;
struct Texture;

class MeshCache {
 public:
  static constexpr int EvictAfter = 600;

  // Attribute locations shared by the scene's programs.
  enum Attribute { Position, Normal, Color, UV, BoneIndex, BoneWeight, AttributeCount };

  struct GpuMesh {
    GLuint vao = 0, vbo = 0, ibo = 0;
    int64_t lastUsed = 0;
  };

  MeshCache() = default;
  ~MeshCache();
  MeshCache(const MeshCache&) = delete;
  MeshCache& operator=(const MeshCache&) = delete;

  // nullptr for a mesh that is not safe to draw (reported once).
  const GpuMesh* Get(const Mesh& mesh, int64_t frame);
  // 0 for none; the texture object otherwise.
  GLuint Get(const Texture& texture, int64_t frame);
  // Drops what has not been used for EvictAfter frames.
  void Evict(int64_t frame);
  size_t meshCount() const { return meshes_.size(); }
  bool Holds(const Mesh& mesh) const;

 private:
  struct GpuTexture {
    GLuint id = 0;
    int64_t lastUsed = 0;
  };
  std::unordered_map<uint64_t, GpuMesh> meshes_;
  std::unordered_map<uint64_t, GpuTexture> textures_;
  std::unordered_map<uint64_t, bool> invalid_;
};
