#include "app/gl/SceneShaders.h"

namespace SceneShaders {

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

const char* const MeshFragment = R"(#version 300 es
precision highp float;
uniform vec4 _Color;
uniform sampler2D _MainTex;
uniform float _FogStart;
uniform float _FogEnd;
uniform float uLit;
uniform vec3 uCameraPosition;
uniform vec4 uFogColor;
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
void main() {
  vec4 base = vColor * _Color * texture(_MainTex, vUV);
  vec3 rgb = base.rgb;
  if (uLit > 0.5) {
    vec3 n = normalize(vNormal);
    float h = n.y;
    vec3 ambient = h >= 0.0 ? mix(uAmbientEquator, uAmbientSky, h) : mix(uAmbientEquator, uAmbientGround, -h);
    float sun = max(dot(n, -uSunDirection), 0.0);
    rgb = base.rgb * (ambient + uSunColor * sun);
  }
  if (_FogEnd > _FogStart) {
    float d = distance(vWorld, uCameraPosition);
    float f = clamp((d - _FogStart) / (_FogEnd - _FogStart), 0.0, 1.0);
    rgb = mix(rgb, uFogColor.rgb, f);
  }
  outColor = vec4(rgb, base.a);
})";

const char* const Attributes[] = {"aPosition", "aNormal", "aColor", "aUV", "aBoneIndex", "aBoneWeight", nullptr};

}  // namespace SceneShaders
