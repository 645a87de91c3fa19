// Draws the UI system's draw list, back to front, in picture pixels: images (plain, sprites
// of the atlas, horizontal, vertical and radial fills, aspect kept), labels with inline icons.
// Clipping by masks becomes a scissor; each change of it costs one draw call.
//
// Sprite names an Image can use are the atlas icons' (UIAtlas::FindIcon). An unknown name
// draws the plain rectangle and is reported once.
#pragma once

#include <string>
#include <vector>

#include "app/WindowFrame.h"
#include "app/gl/QuadBatch.h"
#include "app/gl/TextLayout.h"
#include "app/gl/UIAtlas.h"

class World;
class Image;
class Text;
struct UIDrawItem;

class UIRenderer {
 public:
  UIRenderer(QuadBatch& batch, const UIAtlas& atlas) : batch_(batch), atlas_(atlas) {}
  // Lays the screens out for this frame, then draws them; blending on, depth off.
  void Draw(World& world, const WindowFrame& frame);
  // A label laid out in `rect` of the space `toPixels` maps to picture pixels (identity for
  // labels placed in pixels directly); quads go into the batch already begun.
  void DrawLabel(const Text& text, const Rect& rect, const Mat4& toPixels, const Vec4& color);

 private:
  void DrawImage(const UIDrawItem& item, const Image& image, const Vec4& color);
  void SetClip(const UIDrawItem& item, const WindowFrame& frame);

  QuadBatch& batch_;
  const UIAtlas& atlas_;
  TextLayout layout_;
  bool clipped_ = false;
  Rect clip_;
  std::vector<std::string> reported_;  // unknown sprite names already warned about
};
