// A coloured, optionally textured quad in its transform's xy plane, facing -z (a camera
// looking along +z sees its front). Drawn as a unit quad scaled by size, with this renderer's
// own material (shader "Sprite") carrying the colour as "_Color" and the image as "_MainTex".
#pragma once

#include "engine/render/RenderComponent.h"

class SpriteRenderer : public RenderComponent {
 public:
  SpriteRenderer();
  void Awake() override;

  Vec2 size{1.f};
  Vec4 color() const;
  void SetColor(const Vec4& c);
  void SetSprite(std::shared_ptr<const Texture> t);

  const Mesh* drawMesh() const override { return quad_.get(); }
  Mat4 drawMatrix() const override;

 private:
  std::shared_ptr<const Mesh> quad_;
};
