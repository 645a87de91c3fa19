// Triangle geometry shared between renderers (std::shared_ptr<const Mesh>). Every model of the
// game is built from our own procedural primitives (MeshBuilder).
//
// Conventions the GL front end relies on:
//  - per-vertex arrays are either empty or exactly positions.size() long (colours default to
//    white, uvs to 0, normals must be present);
//  - triangles are wound clockwise seen from their front (the world is left-handed: x right,
//    y up, z forward), so cross(b - a, c - a) is the outward normal;
//  - subMeshes are index ranges drawn with material i of a renderer (the last range serves any
//    extra material); none means one range over all indices;
//  - skinned meshes carry up to four bones per vertex and one bind pose (inverse of the bone's
//    mesh-space matrix at binding) per bone.
#pragma once

#include <cstdint>
#include <glm/gtc/type_precision.hpp>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/render/Serial.h"
#include "engine/render/Bounds.h"

struct SubMesh {
  uint32_t indexStart = 0;
  uint32_t indexCount = 0;
};

struct Mesh {

  std::string name;
  std::vector<Vec3> positions;
  std::vector<Vec3> normals;
  std::vector<Vec4> colors;
  std::vector<Vec2> uvs;
  std::vector<uint32_t> indices;
  std::vector<SubMesh> subMeshes;
  std::vector<glm::u8vec4> boneIndices;
  std::vector<Vec4> boneWeights;
  std::vector<Mat4> bindPoses;
  Bounds bounds;  // in mesh space; RecalculateBounds after editing positions

  // Unique per mesh object for the life of the process: the GL front end keys its buffers on it.
  uint64_t serial() const { return serial_.value(); }

  size_t vertexCount() const { return positions.size(); }
  int subMeshCount() const { return subMeshes.empty() ? 1 : int(subMeshes.size()); }
  // Range drawn with material slot i (clamped to the last range).
  SubMesh GetSubMesh(int materialSlot) const;
  bool skinned() const { return !boneWeights.empty(); }
  void RecalculateBounds();
  // Gives back what the arrays reserved while the mesh was built: a mesh kept for a session
  // should hold its vertices, not the growth room of its builder.
  void ShrinkToFit();
  // Arrays of mismatched length or indices out of range make a mesh unsafe to draw.
  bool Valid() const;

 private:
  Serial serial_;
};
