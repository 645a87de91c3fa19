/*
 * Draws a frame as two layers, the scene and then the UI, through one shared quad batch and atlas,
 * after blackening the whole window.
 */
#include "app/gl/Renderer.h"

#include "app/gl/GLApi.h"
#include "engine/World.h"

Renderer::Renderer() : scene_(quads_, atlas_), ui_(quads_, atlas_) {}
Renderer::~Renderer() = default;

bool Renderer::Init(std::string_view texts) {
  return atlas_.Build(Font::Sources{EZ_FONT_PATH, EZ_FALLBACK_FONT_PATH, texts}) && quads_.Init() && scene_.Init();
}

void Renderer::Draw(World& world, const WindowFrame& f) {
  quads_.drawCalls = 0;
  // Clears obey the scissor box but not the viewport, so the test is off while the bars are
  // painted and on again before the scene's own clear.
  gl::Disable(GL_SCISSOR_TEST);
  gl::Viewport(0, 0, f.drawableWidth, f.drawableHeight);
  gl::ClearColor(0.f, 0.f, 0.f, 1.f);
  gl::Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  gl::Enable(GL_SCISSOR_TEST);
  gl::Scissor(f.x, f.y, f.width, f.height);
  gl::Viewport(f.x, f.y, f.width, f.height);
  const int scene = scene_.Draw(world, f);
  // The scene's count already includes its particle batches, so only the UI's growth of the shared
  // counter is added: scene 40, counter 2 before and 5 after, gives 43.
  const int before = quads_.drawCalls;
  ui_.Draw(world, f);
  drawCalls_ = scene + quads_.drawCalls - before;
}
