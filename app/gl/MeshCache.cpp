/*
 * Uploads meshes and textures to GL when they are first asked for and hands back the stored copy
 * after that. Both Get methods look up the serial and stamp the entry with the caller's frame
 * number; on a miss they check the data and then build the GL objects. Evict compares those stamps
 * with the frame it is given, so both must come from the same counter. Uploads, eviction and
 * destruction need the GL context current.
 */
#include "app/gl/MeshCache.h"

#include <cstddef>
#include <vector>

#include "engine/Log.h"
#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"

namespace {
// Interleaved layout of the vertex buffer; the offsets in Get are taken from it, so a changed
// field needs its attrib call changed too.
struct Vertex {
  float position[3];
  float normal[3];
  uint8_t color[4];
  float uv[2];
  uint8_t bones[4];
  float weights[4];
};
}  // namespace

MeshCache::~MeshCache() {
  for (auto& [serial, m] : meshes_) {
    gl::DeleteVertexArrays(1, &m.vao);
    gl::DeleteBuffers(1, &m.vbo);
    gl::DeleteBuffers(1, &m.ibo);
  }
  for (auto& [serial, t] : textures_) gl::DeleteTextures(1, &t.id);
}

// The pointer stays good while other meshes are added, since unordered_map does not move its
// elements, but not past the Evict that drops this mesh.
const MeshCache::GpuMesh* MeshCache::Get(const Mesh& mesh, int64_t frame) {
  if (auto it = meshes_.find(mesh.serial()); it != meshes_.end()) {
    it->second.lastUsed = frame;
    return &it->second;
  }
  if (invalid_.count(mesh.serial())) return nullptr;
  if (!mesh.Valid() || mesh.normals.size() != mesh.positions.size()) {
    Log::Warning("mesh %s has arrays of mismatched length or bad indices; not drawn", mesh.name.c_str());
    invalid_[mesh.serial()] = true;
    return nullptr;
  }
  std::vector<Vertex> v(mesh.positions.size());
  for (size_t i = 0; i < v.size(); ++i) {
    Vertex& o = v[i];
    const Vec3& p = mesh.positions[i];
    const Vec3& n = mesh.normals[i];
    // Absent colours become opaque white and absent uvs zero, so one vertex layout serves every
    // mesh.
    const Vec4 c = mesh.colors.empty() ? Vec4(1.f) : mesh.colors[i];
    const Vec2 uv = mesh.uvs.empty() ? Vec2(0.f) : mesh.uvs[i];
    o = Vertex{{p.x, p.y, p.z}, {n.x, n.y, n.z}, {math::UnitByte(c.r), math::UnitByte(c.g), math::UnitByte(c.b), math::UnitByte(c.a)}, {uv.x, uv.y}, {0, 0, 0, 0}, {0, 0, 0, 0}};
    if (mesh.skinned()) {
      const glm::u8vec4 b = mesh.boneIndices.empty() ? glm::u8vec4(0) : mesh.boneIndices[i];
      const Vec4 w = mesh.boneWeights[i];
      for (int k = 0; k < 4; ++k) {
        o.bones[k] = b[k];
        o.weights[k] = w[k];
      }
    }
  }
  GpuMesh g;
  g.lastUsed = frame;
  gl::GenVertexArrays(1, &g.vao);
  gl::GenBuffers(1, &g.vbo);
  gl::GenBuffers(1, &g.ibo);
  gl::BindVertexArray(g.vao);
  gl::BindBuffer(GL_ARRAY_BUFFER, g.vbo);
  gl::BufferData(GL_ARRAY_BUFFER, GLsizeiptr(v.size() * sizeof(Vertex)), v.data(), GL_STATIC_DRAW);
  // The vertex array object records this binding, so it must be bound first, and unbound before
  // another index buffer is.
  gl::BindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
  gl::BufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(mesh.indices.size() * 4), mesh.indices.data(), GL_STATIC_DRAW);
  const auto attrib = [](Attribute a, int n, GLenum type, bool norm, size_t offset) {
    gl::EnableVertexAttribArray(GLuint(a));
    gl::VertexAttribPointer(GLuint(a), n, type, norm ? GL_TRUE : GL_FALSE, sizeof(Vertex), (void*)offset);
  };
  attrib(Position, 3, GL_FLOAT, false, offsetof(Vertex, position));
  attrib(Normal, 3, GL_FLOAT, false, offsetof(Vertex, normal));
  attrib(Color, 4, GL_UNSIGNED_BYTE, true, offsetof(Vertex, color));
  attrib(UV, 2, GL_FLOAT, false, offsetof(Vertex, uv));
  // Not normalised: bone 7 reaches the shader as 7.0, whereas a colour byte of 255 arrives as 1.0.
  attrib(BoneIndex, 4, GL_UNSIGNED_BYTE, false, offsetof(Vertex, bones));
  attrib(BoneWeight, 4, GL_FLOAT, false, offsetof(Vertex, weights));
  gl::BindVertexArray(0);
  return &(meshes_[mesh.serial()] = g);
}

GLuint MeshCache::Get(const Texture& t, int64_t frame) {
  if (auto it = textures_.find(t.serial()); it != textures_.end()) {
    it->second.lastUsed = frame;
    return it->second.id;
  }
  // Four bytes a pixel: 2 x 2 needs exactly 16. The casts keep the product from overflowing int.
  if (t.width <= 0 || t.height <= 0 || t.pixels.size() != size_t(t.width) * size_t(t.height) * 4) return 0;
  GpuTexture g;
  g.lastUsed = frame;
  gl::GenTextures(1, &g.id);
  // Only an upload binds the texture; a hit returns the name alone, so the caller has to bind it.
  gl::BindTexture(GL_TEXTURE_2D, g.id);
  gl::PixelStorei(GL_UNPACK_ALIGNMENT, 1);
  gl::TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t.width, t.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, t.pixels.data());
  gl::GenerateMipmap(GL_TEXTURE_2D);
  gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, t.smooth ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST);
  gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, t.smooth ? GL_LINEAR : GL_NEAREST);
  const GLint wrap = t.repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  return (textures_[t.serial()] = g).id;
}

bool MeshCache::Holds(const Mesh& mesh) const { return meshes_.count(mesh.serial()) > 0; }

void MeshCache::Evict(int64_t frame) {
  for (auto it = meshes_.begin(); it != meshes_.end();) {
    // An entry last used in frame 100 stays through frame 700 and goes at 701.
    if (frame - it->second.lastUsed > EvictAfter) {
      gl::DeleteVertexArrays(1, &it->second.vao);
      gl::DeleteBuffers(1, &it->second.vbo);
      gl::DeleteBuffers(1, &it->second.ibo);
      it = meshes_.erase(it);
    } else {
      ++it;
    }
  }
  for (auto it = textures_.begin(); it != textures_.end();) {
    if (frame - it->second.lastUsed > EvictAfter) {
      gl::DeleteTextures(1, &it->second.id);
      it = textures_.erase(it);
    } else {
      ++it;
    }
  }
}
