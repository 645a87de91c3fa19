/*
 * Each function runs a temporary MeshBuilder through one Add call at the identity matrix and names
 * the result after the primitive. Every call builds a new mesh, so callers that want to share one
 * must keep the returned pointer.
 */
#include "engine/render/Primitives.h"

#include "engine/render/MeshBuilder.h"

namespace primitives {

std::shared_ptr<const Mesh> Box(const Vec3& size) {
  return MeshBuilder().AddBox(Mat4(1.f), size).Build("Box");
}
std::shared_ptr<const Mesh> Sphere(float radius) {
  return MeshBuilder().AddSphere(Mat4(1.f), radius).Build("Sphere");
}
std::shared_ptr<const Mesh> Capsule(float radius, float height) {
  return MeshBuilder().AddCapsule(Mat4(1.f), radius, height).Build("Capsule");
}
std::shared_ptr<const Mesh> Cylinder(float radius, float height) {
  return MeshBuilder().AddCylinder(Mat4(1.f), radius, height).Build("Cylinder");
}
std::shared_ptr<const Mesh> Cone(float radius, float height) {
  return MeshBuilder().AddCone(Mat4(1.f), radius, height).Build("Cone");
}
std::shared_ptr<const Mesh> Plane(float width, float depth, int subdivisions) {
  // White is passed only to reach subdivisions, which follows the colour.
  return MeshBuilder().AddPlane(Mat4(1.f), width, depth, Vec4(1.f), subdivisions).Build("Plane");
}
std::shared_ptr<const Mesh> Quad(float width, float height) {
  return MeshBuilder().AddQuad(Mat4(1.f), width, height).Build("Quad");
}

}  // namespace primitives
