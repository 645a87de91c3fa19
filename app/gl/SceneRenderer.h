// The 3D part of a frame, from the main camera: the sky (the camera's background colour),
// opaque meshes front to back, then transparent ones (blob shadows, sprites) back to front
// with blending, then particle effects as camera-facing quads. Static batches arrive as
// ordinary renderers. Bodies that interpolate are drawn between their last two physics poses.
// With no main camera only the default sky is drawn.
#pragma once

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
    GLint viewProjection, model, normalMatrix, color, mainTex, fogStart, fogEnd, lit, cameraPosition, fogColor,
        sunDirection, sunColor, ambientSky, ambientEquator, ambientGround, bones;
    bool Build(const char* name, const char* vertex);
  };
  void DrawItem(World& world, const ::DrawItem& item, const Camera& camera, int64_t frame, float alpha);
  void DrawParticles(const RenderWorld& render, const Camera& camera);
  void Use(Program& p, const Camera& camera, const Lighting& lighting);

  QuadBatch& quads_;
  const UIAtlas& atlas_;
  Program mesh_, skinned_;
  Program* current_ = nullptr;
  MeshCache cache_;
  GLuint white_ = 0;
  std::vector<::DrawItem> items_;
  std::vector<Mat4> bones_;
  Mat4 viewProjection_{1.f};
  int drawCalls_ = 0;
};
