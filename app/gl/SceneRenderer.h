// The 3D part of a frame, from the main camera: the sky (the camera's background colour, or
// its gradient from Camera::horizonColor), opaque meshes front to back, then transparent ones
// (blob shadows, sprites) back to front with blending, then particle effects as
// camera-facing quads. Static batches arrive as ordinary renderers. Bodies that interpolate
// are drawn between their last two physics poses. With no main camera only the default sky
// is drawn.
//
// A particle effect's sprite is named by its material's name (UIAtlas::FindIcon: "dot",
// "star", "ring", "spark", ...); no material or an empty name is the soft dot, an unknown
// name is reported once and drawn as the soft dot.
#pragma once

#include <string>
#include <vector>

#include "app/WindowFrame.h"
#include "app/gl/MeshCache.h"
#include "app/gl/QuadBatch.h"
#include "app/gl/SceneShaders.h"
#include "app/gl/ShaderProgram.h"
#include "app/gl/UIAtlas.h"
#include "engine/render/RenderWorld.h"

class World;
class Camera;

class SceneRenderer {
 public:
  static constexpr Vec4 DefaultSky{0.45f, 0.68f, 0.92f, 1.f};

  SceneRenderer(QuadBatch& quads, const UIAtlas& atlas) : quads_(quads), atlas_(atlas) {}
  ~SceneRenderer();
  SceneRenderer(const SceneRenderer&) = delete;
  SceneRenderer& operator=(const SceneRenderer&) = delete;

  bool Init();
  // Clears the picture and draws the scene into it; returns the draw calls it made.
  int Draw(World& world, const WindowFrame& frame);
  const MeshCache& cache() const { return cache_; }

 private:
  struct Program {
    ShaderProgram shader;
    GLint viewProjection, model, normalMatrix, color, upColor, color1, color2, mainTex, mainTexST, fogStart,
        fogEnd, fogMin, fogMax, cameraPosition, sunDirection, sunColor, ambientSky, ambientEquator,
        ambientGround, bones;
    bool Build(const char* name, const char* vertex, int lighting, bool textured);
    uint64_t pass = 0;  // the Draw whose view and lights it holds
  };
  // Uploads what every renderer of the scene may draw (pooled and not yet seen ones too) and
  // marks it in use, so a mesh first coming into view during a run costs no upload and no
  // allocation then, and nothing a renderer still holds is evicted for being out of view.
  void Hold(const RenderWorld& render, int64_t frame);
  void DrawItem(World& world, const ::DrawItem& item, const Camera& camera, int64_t frame, float alpha);
  void DrawSky(const Camera& camera);
  void DrawParticles(const RenderWorld& render, const Camera& camera);
  Vec4 ParticleUV(const Material* material);
  void Use(Program& p, const Camera& camera, const Lighting& lighting);

  QuadBatch& quads_;
  const UIAtlas& atlas_;
  Program programs_[2][3][2];  // [skinned][lighting mode][textured]
  ShaderProgram sky_;
  GLint skyInverse_ = -1, skyCamera_ = -1, skyHorizonLoc_ = -1, skyTopLoc_ = -1;
  GLuint skyVao_ = 0;
  Vec4 skyHorizon_{0.f}, skyTop_{0.f};
  Program* current_ = nullptr;
  uint64_t pass_ = 0;  // Draws so far
  MeshCache cache_;
  std::vector<::DrawItem> items_;
  uint64_t heldRevision_ = ~uint64_t(0);
  std::vector<Mat4> bones_;
  bool culling_ = true;  // back faces culled (the material drawn last was one-sided)
  std::vector<std::string> reported_;  // unknown particle sprite names already warned about
  Mat4 viewProjection_{1.f};
  int drawCalls_ = 0;
};
