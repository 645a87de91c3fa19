// GLSL ES 3.00 sources of the scene: the sky gradient behind everything, and one lit, fogged
// program for meshes, compiled with and without skinning for each way of lighting (unlit, lit,
// sky backdrop) with and without a texture.
//
// Material properties the mesh program reads (absent ones fall back as noted):
// - "_Color" x "_MainTex" x vertex colour; "_UpColor" (default "_Color") replaces "_Color"
//   gradually from v = 0 to v = 1 of the mesh's texture space: a vertical gradient on
//   upright meshes such as the fog wall, along the length of a road strip.
// - Lighting: a hemispheric ambient (ground, equator, sky by the normal's height) plus one
//   directional sun, except for the unlit shaders "Sprite", "Unlit" and "Particle".
// - Fog, towards the sky behind the fragment: linear in the distance from the camera between
//   "_FogStart" and "_FogEnd" (only where "_FogEnd" > "_FogStart"); and sideways across world
//   x, clear over the middle half of ["_FogMin", "_FogMax"] and full at its edges (only where
//   "_FogMax" > "_FogMin"); the thicker of the two wins.
// - "_Color1" / "_Color2": the scenery gradient (horizon, top) this material fogs towards;
//   by default the camera's sky.
#pragma once

#include <string>

namespace SceneShaders {
inline constexpr int MaxBones = 48;
extern const char* const MeshVertex;
extern const char* const SkinnedVertex;
// The mesh program's fragment stage without its first lines; MeshFragmentFor adds them:
// lighting 0 unlit, 1 lit, 2 a sky backdrop; untextured, "_MainTex" is read as white.
extern const char* const MeshFragment;
std::string MeshFragmentFor(int lighting, bool textured);
extern const char* const SkyVertex;
extern const char* const SkyFragment;
extern const char* const Attributes[];
}  // namespace SceneShaders
