// Draws one frame of a World into the current GL context: bars around the portrait picture,
// the 3D scene from the main camera, then the UI screens on top. Holds every GL object it
// creates; nothing is allocated per frame once the buffers have grown to a scene's size.
#pragma once

#include <memory>
#include <string_view>

#include "app/WindowFrame.h"
#include "app/gl/QuadBatch.h"
#include "app/gl/SceneRenderer.h"
#include "app/gl/UIAtlas.h"
#include "app/gl/UIRenderer.h"

class World;

class Renderer {
 public:
  Renderer();
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // Needs a current GL ES 3.0 context; false (with a warning) when a shader does not build.
  // `texts` (UTF-8) names the characters beyond the font's fixed ranges that the atlas must
  // hold: the language tables' texts.
  bool Init(std::string_view texts = {});
  void Draw(World& world, const WindowFrame& frame);
  // Draw calls issued by the last Draw.
  int drawCalls() const { return drawCalls_; }
  // For drawing on top of a frame (the advert overlay) with the same atlas and batch.
  QuadBatch& quads() { return quads_; }
  const UIAtlas& atlas() const { return atlas_; }
  const SceneRenderer& scene() const { return scene_; }
  UIRenderer& ui() { return ui_; }

 private:
  UIAtlas atlas_;
  QuadBatch quads_;
  SceneRenderer scene_;
  UIRenderer ui_;
  int drawCalls_ = 0;
};
