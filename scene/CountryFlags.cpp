// Flags of the twelve countries (scene/FlagColors.h): textures for the world, icons for the menu.
#include <memory>

#include "engine/World.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "meta/ProgressLogic.h"
#include "scene/FlagColors.h"
#include "scene/GameSceneParts.h"
#include "scene/UIKit.h"

namespace {

// Large enough for a leaf or a canton of stars to read on the pole.
std::shared_ptr<const Texture> FlagTexture(int country) {
  constexpr int W = 48, H = 32;
  auto t = std::make_shared<Texture>(std::string("flag_") + kFlags[country].name, W, H);
  t->repeat = false;
  // Rows run bottom to top in a texture.
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x)
      t->SetPixel(x, y, ui::Rgb(FlagColorAt(country, (float(x) + 0.5f) / W, 1.f - (float(y) + 0.5f) / H, float(W) / H)));
  return t;
}

}  // namespace

void SetUpCountryFlags(World&, ProgressLogic& progress) {
  for (int i = 0; i < SeasonCountryCount; ++i) {
    // The picture on the menu: the flag icon of the sheet.
    progress.spr_countries[size_t(i)] = SpriteLook{std::string("flag_") + kFlags[i].name, Vec4(1.f)};
    progress.tex_flags[size_t(i)] = FlagTexture(i);
  }
  progress.mat_flag = Material::Create("Standard");
  progress.mat_flag->name = "flag";
  progress.mat_flag->twoSided = true;  // a flag shows from both sides
}
