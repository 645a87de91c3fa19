/*
 * Holds the GLSL text for the sky and the meshes, joined from shared pieces by string literal
 * concatenation. The vertex stages pass world position, normal, colour and texture coordinates on;
 * the mesh fragment stage turns them into a lit or unlit colour and fades it into the sky, or
 * paints the sky gradient itself. The sky and mesh fragment stages share SkyAt, so fog and
 * backdrop follow the same curve. Uniform and attribute names are a contract with the C++ code
 * that looks them up.
 */
#include "app/gl/SceneShaders.h"

#include <string>

namespace SceneShaders {

// Inputs and outputs common to both mesh vertex stages. The text has no #version line, because
// that must open the shader and is put in front by each user. The outputs must match the fragment
// stage's inputs by name and type.
#define EZ_VERTEX_COMMON                            \
  "uniform mat4 uViewProjection;\n"                 \
  "uniform mat4 uModel;\n"                          \
  "uniform mat4 uNormalMatrix;\n"                   \
  "in vec3 aPosition;\n"                            \
  "in vec3 aNormal;\n"                              \
  "in vec4 aColor;\n"                               \
  "in vec2 aUV;\n"                                  \
  "in vec4 aBoneIndex;\n"                           \
  "in vec4 aBoneWeight;\n"                          \
  "out vec3 vWorld;\n"                              \
  "out vec3 vNormal;\n"                             \
  "out vec4 vColor;\n"                              \
  "out vec2 vUV;\n"

const char* const MeshVertex = "#version 300 es\n" EZ_VERTEX_COMMON R"(
void main() {
  vec4 world = uModel * vec4(aPosition, 1.0);
  vWorld = world.xyz;
  vNormal = mat3(uNormalMatrix) * aNormal;
  vColor = aColor;
  vUV = aUV;
  gl_Position = uViewProjection * world;
})";

// MAX_BONES must equal MaxBones in the header, the length to which the renderer cuts the matrices.
// Each vertex blends four bones, then uModel places the result in the world. The weights are used
// as given and vWorld is not divided by w, so they must sum to 1.
const char* const SkinnedVertex = "#version 300 es\n#define MAX_BONES 48\n" EZ_VERTEX_COMMON R"(
uniform mat4 uBones[MAX_BONES];
void main() {
  mat4 skin = aBoneWeight.x * uBones[int(aBoneIndex.x)] + aBoneWeight.y * uBones[int(aBoneIndex.y)] +
              aBoneWeight.z * uBones[int(aBoneIndex.z)] + aBoneWeight.w * uBones[int(aBoneIndex.w)];
  vec4 world = uModel * skin * vec4(aPosition, 1.0);
  vWorld = world.xyz;
  vNormal = mat3(uModel) * mat3(skin) * aNormal;
  vColor = aColor;
  vUV = aUV;
  gl_Position = uViewProjection * world;
})";

// The sky's colour in a direction of unit-length `up` component: the horizon colour at and
// below the horizon, blending to the top colour by SkyBand (about 24 degrees) above it. Fog
// fades each fragment to the sky behind it, so far scenery melts into the backdrop.
#define EZ_SKY_AT                                                              \
  "const float SkyBand = 0.4;\n"                                               \
  "vec3 SkyAt(float up, vec3 horizon, vec3 top) {\n"                           \
  "  return mix(horizon, top, clamp(up / SkyBand, 0.0, 1.0));\n"               \
  "}\n"

// Vertices 0, 1 and 2 land at (-1, -1), (3, -1) and (-1, 3). The long edge passes through (1, 1),
// so the whole -1 to 1 square is inside.
const char* const SkyVertex = R"(#version 300 es
out vec2 vNdc;
void main() {
  // One triangle that covers the whole picture.
  vNdc = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
  gl_Position = vec4(vNdc, 0.0, 1.0);
})";

// Takes the pixel's point on the far plane back to world space, dividing by w to undo the
// perspective, and colours by the height of the ray to it. A direction.y of 0.2 is half of
// SkyBand, an even mix.
const char* const SkyFragment = "#version 300 es\nprecision highp float;\n" EZ_SKY_AT R"(
uniform mat4 uInverseViewProjection;
uniform vec3 uCameraPosition;
uniform vec4 uSkyHorizon;
uniform vec4 uSkyTop;
in vec2 vNdc;
out vec4 outColor;
void main() {
  vec4 far = uInverseViewProjection * vec4(vNdc, 1.0, 1.0);
  vec3 direction = normalize(far.xyz / far.w - uCameraPosition);
  outColor = vec4(SkyAt(direction.y, uSkyHorizon.rgb, uSkyTop.rgb), 1.0);
})";

// The variant's choices are compiled in rather than branched on: the software rasteriser
// runs every side of a branch on a uniform for every fragment.
const char* const MeshFragment = "precision highp float;\n" EZ_SKY_AT R"(
uniform vec4 _Color;
uniform vec4 _UpColor;
uniform vec4 _Color1;
uniform vec4 _Color2;
uniform sampler2D _MainTex;
uniform vec4 _MainTex_ST;
uniform float _FogStart;
uniform float _FogEnd;
uniform float _FogMin;
uniform float _FogMax;
uniform vec3 uCameraPosition;
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientEquator;
uniform vec3 uAmbientGround;
in vec3 vWorld;
in vec3 vNormal;
in vec4 vColor;
in vec2 vUV;
out vec4 outColor;
const float SkyTint = 0.5;
void main() {
#if LIGHTING == 2
  // A sky backdrop: the scenery's gradient, its upper part taking on the hue of _UpColor at
  // its own brightness (a night stays dark), so fogged scenery melts into it at the horizon.
  float up = normalize(vWorld - uCameraPosition).y;
  vec3 hue = _UpColor.rgb / max(max(_UpColor.r, _UpColor.g), max(_UpColor.b, 0.001));
  outColor = vec4(SkyAt(up, _Color1.rgb, _Color2.rgb * mix(vec3(1.0), hue, SkyTint)), 1.0);
#else
  vec4 tint = mix(_Color, _UpColor, clamp(vUV.y, 0.0, 1.0));
#if TEXTURED
  vec4 base = vColor * tint * texture(_MainTex, vUV * _MainTex_ST.xy + _MainTex_ST.zw);
#else
  vec4 base = vColor * tint;
#endif
  vec3 rgb = base.rgb;
#if LIGHTING == 1
  // A two-sided material's back face is lit as seen from its side.
  vec3 n = normalize(gl_FrontFacing ? vNormal : -vNormal);
  float h = n.y;
  vec3 ambient = h >= 0.0 ? mix(uAmbientEquator, uAmbientSky, h) : mix(uAmbientEquator, uAmbientGround, -h);
  float sun = max(dot(n, -uSunDirection), 0.0);
  rgb = base.rgb * (ambient + uSunColor * sun);
#endif
  float f = 0.0;
  if (_FogEnd > _FogStart) f = clamp((distance(vWorld, uCameraPosition) - _FogStart) / (_FogEnd - _FogStart), 0.0, 1.0);
  if (_FogMax > _FogMin) {
    // Sideways fog: clear in the middle half of the band, thickening to full at its edges.
    float halfWidth = 0.5 * (_FogMax - _FogMin);
    f = max(f, smoothstep(0.5 * halfWidth, halfWidth, abs(vWorld.x - (_FogMin + halfWidth))));
  }
  if (f > 0.0) {
    vec3 fog = SkyAt(normalize(vWorld - uCameraPosition).y, _Color1.rgb, _Color2.rgb);
    rgb = mix(rgb, fog, f);
  }
  outColor = vec4(rgb, base.a);
#endif
})";

// Adds the lines MeshFragment lacks: #version must come first, and the defines must precede the
// #if tests. MeshFragmentFor(1, false) gives LIGHTING 1 and TEXTURED 0, a lit shader that samples
// no texture. Outside the backdrop variant, fog from _FogStart 20 to _FogEnd 60 is 0.25 at
// distance 30, and a band from _FogMin -10 to _FogMax 10 is clear up to 5 from its centre, half at
// 7.5 and full at 10.
std::string MeshFragmentFor(int lighting, bool textured) {
  return "#version 300 es\n#define LIGHTING " + std::to_string(lighting) + "\n#define TEXTURED " +
         (textured ? "1" : "0") + "\n" + MeshFragment;
}

// The position in this list is the attribute's location, from aPosition at 0 to aBoneWeight at 5.
// Reordering it changes where vertex arrays must supply their data.
const char* const Attributes[] = {"aPosition", "aNormal", "aColor", "aUV", "aBoneIndex", "aBoneWeight", nullptr};

}  // namespace SceneShaders
