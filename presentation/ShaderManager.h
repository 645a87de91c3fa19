// The shared materials of the level's look: the scenery's sky gradient and fog, the road's
// texture and upper tint, and the fog backdrop's upper colour per country. Other parts call it
// when a level loads (UpdateLevelSkin), when the weather pushes its colours (UpdateColors) and
// when the graphics quality changes (SetFog); it holds no game rules.
//
// `materials` are the scene's shared materials plus those a level's builder adopts (Adopt);
// materials no one else holds any more are dropped at the next adoption.
#pragma once

#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"

class Material;
struct Texture;

class ShaderManager : public Component {
 public:
  static ShaderManager* Instance;
  // The road texture index of chase levels, after the twelve countries'.
  static constexpr int ChaseRoad = 12;
  static constexpr int FogSideNormal = 70;
  static constexpr int FogSideChase = 90;
  static constexpr int FogDepth = 50;  // from where the fog starts to where it is full
  // The road's upper tint outside chase levels.
  static constexpr Vec4 RoadUpColor{0.88f, 0.88f, 0.88f, 1.f};

  std::vector<std::shared_ptr<Material>> materials;
  std::vector<std::shared_ptr<const Texture>> tex_mainroads;
  std::shared_ptr<Material> mat_mainroad;
  std::vector<Vec4> clr_fogs;
  std::shared_ptr<Material> mat_fog;

  void Awake() override;

  // "_Color2" = top, "_Color1" = bottom on every material.
  void UpdateColors(const Vec4& colorTop, const Vec4& colorBottom);
  // "_FogStart" = value - 50, "_FogEnd" = value, "_FogMin"/"_FogMax" = -90/90 on chase levels,
  // else -70/70, on every material.
  void SetFog(int value);
  // skinID: the country of the current season.
  void UpdateLevelSkin(int skinID);
  // Takes a material built with a level into `materials`, giving it the current colours and fog.
  void Adopt(const std::shared_ptr<Material>& material);

 private:
  Vec4 colorTop_{0.f, 0.f, 0.f, 1.f};
  Vec4 colorBottom_{0.f, 0.f, 0.f, 1.f};
  int fog_ = 0;
  bool fogSet_ = false;
};
