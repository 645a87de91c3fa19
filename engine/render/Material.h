// A shader name and its named properties: colours ("_Color", "_UpColor"), numbers ("_FogStart"),
// textures ("_MainTex"). Shared materials are std::shared_ptr<Material> held by many renderers;
// a renderer's instance (RenderComponent::material) is a copy only that renderer sees.
//
// Reading or writing an existing property never allocates; the first write of a new name does.
// An absent property reads as the caller's fallback. The GL front end binds every property to
// the uniform of the same name.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"
#include "engine/render/Texture.h"

class Material {
 public:
  // Render queues: opaque geometry is drawn first, front to back; from Transparent on, back to
  // front with blending.
  static constexpr int QueueGeometry = 2000;
  static constexpr int QueueTransparent = 3000;

  explicit Material(std::string shader = "Standard", std::string name = {});
  static std::shared_ptr<Material> Create(std::string shader, const Vec4& color = Vec4(1.f));

  std::string name;
  std::string shader;
  int renderQueue = QueueGeometry;
  // Drawn from both faces (flags, signs, sprites seen from behind); else back faces are culled.
  bool twoSided = false;
  bool transparent() const { return renderQueue >= QueueTransparent; }
  void SetTransparent(bool on) { renderQueue = on ? QueueTransparent : QueueGeometry; }

  void SetColor(std::string_view property, const Vec4& value);
  Vec4 GetColor(std::string_view property, const Vec4& fallback = Vec4(1.f)) const;
  void SetFloat(std::string_view property, float value);
  float GetFloat(std::string_view property, float fallback = 0.f) const;
  // Integers are numbers to the shader; stored as floats (exact up to 2^24).
  void SetInt(std::string_view property, int value) { SetFloat(property, float(value)); }
  int GetInt(std::string_view property, int fallback = 0) const {
    return int(GetFloat(property, float(fallback)));
  }
  void SetTexture(std::string_view property, std::shared_ptr<const Texture> value);
  const Texture* GetTexture(std::string_view property) const;
  bool HasProperty(std::string_view property) const;

  // "_Color", the main tint.
  Vec4 color() const { return GetColor("_Color"); }
  void SetColor(const Vec4& value) { SetColor("_Color", value); }

  template <class T>
  struct Property {
    std::string name;
    T value;
  };
  const std::vector<Property<Vec4>>& colors() const { return colors_; }
  const std::vector<Property<float>>& floats() const { return floats_; }
  const std::vector<Property<std::shared_ptr<const Texture>>>& textures() const { return textures_; }

 private:
  std::vector<Property<Vec4>> colors_;
  std::vector<Property<float>> floats_;
  std::vector<Property<std::shared_ptr<const Texture>>> textures_;
};
