/*
 * Sets up the material at construction, fetches the world's unit quad in Awake and applies size as
 * a scale in drawMatrix, so resizing needs no new geometry.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/World.h"
#include "engine/render/RenderWorld.h"

SpriteRenderer::SpriteRenderer() : RenderComponent(Kind::Sprite) {
  material().shader = "Sprite";
  material().SetTransparent(true);
  // A sprite is a picture on a quad: seen from behind it still shows.
  material().twoSided = true;
}

void SpriteRenderer::Awake() {
  // Fetched before the base Awake, so drawMesh() already returns the quad when that runs.
  quad_ = world().render().unitQuad();
  RenderComponent::Awake();
}

Vec4 SpriteRenderer::color() const { return sharedMaterial()->color(); }
void SpriteRenderer::SetColor(const Vec4& c) { material().SetColor(c); }
void SpriteRenderer::SetSprite(std::shared_ptr<const Texture> t) {
  material().SetTexture("_MainTex", std::move(t));
}

Mat4 SpriteRenderer::drawMatrix() const {
  return glm::scale(transform().localToWorld(), Vec3(size.x, size.y, 1.f));
}
