// GLSL ES 3.00 sources of the scene: one lit, fogged program for meshes (compiled twice, with
// and without skinning). Lighting: a hemispheric ambient (ground, equator, sky by the normal's
// height) plus one directional sun; colour = vertex colour x "_Color" x "_MainTex". Fog is
// linear in the distance from the camera between "_FogStart" and "_FogEnd" towards the fog
// colour, and only where the material sets "_FogEnd" above "_FogStart". Unlit shaders
// ("Sprite", "Unlit", "Particle") skip the lighting.
#pragma once

namespace SceneShaders {
inline constexpr int MaxBones = 48;
extern const char* const MeshVertex;
extern const char* const SkinnedVertex;
extern const char* const MeshFragment;
extern const char* const Attributes[];
}  // namespace SceneShaders
