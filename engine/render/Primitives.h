// Single-primitive meshes, unit placement, white: shared stock geometry for renderers that
// colour through their material (sprites, shadow quads, particles, debug shapes).
#pragma once

#include <memory>

#include "engine/render/Mesh.h"

namespace primitives {
std::shared_ptr<const Mesh> Box(const Vec3& size = Vec3(1.f));
std::shared_ptr<const Mesh> Sphere(float radius = 0.5f);
std::shared_ptr<const Mesh> Capsule(float radius = 0.5f, float height = 2.f);
std::shared_ptr<const Mesh> Cylinder(float radius = 0.5f, float height = 2.f);
std::shared_ptr<const Mesh> Cone(float radius = 0.5f, float height = 1.f);
std::shared_ptr<const Mesh> Plane(float width = 10.f, float depth = 10.f, int subdivisions = 10);
std::shared_ptr<const Mesh> Quad(float width = 1.f, float height = 1.f);
}  // namespace primitives
