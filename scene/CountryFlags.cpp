// Flags of the twelve countries, in SeasonCountry order: three stripes each, drawn in code.
#include <memory>

#include "engine/World.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "meta/ProgressLogic.h"
#include "scene/GameSceneParts.h"
#include "scene/UIKit.h"

namespace {

struct Flag {
  const char* name;
  unsigned stripes[3];  // top to bottom
};
constexpr Flag kFlags[SeasonCountryCount] = {
    {"us", {0xb22234, 0xffffff, 0x3c3b6e}},       {"canada", {0xd52b1e, 0xffffff, 0xd52b1e}},
    {"finland", {0xffffff, 0x003580, 0xffffff}},  {"egypt", {0xce1126, 0xffffff, 0x000000}},
    {"belarus", {0xc8313e, 0xc8313e, 0x4aa657}},  {"florida", {0xffffff, 0xbf0a30, 0xffffff}},
    {"arizona", {0xce5c17, 0xfed700, 0x002868}},  {"iceland", {0x02529c, 0xdc1e35, 0x02529c}},
    {"japan", {0xffffff, 0xbc002d, 0xffffff}},    {"germany", {0x000000, 0xdd0000, 0xffce00}},
    {"austria", {0xed2939, 0xffffff, 0xed2939}},  {"norway", {0xba0c2f, 0x00205b, 0xba0c2f}},
};

std::shared_ptr<const Texture> FlagTexture(const Flag& f) {
  constexpr int W = 12, H = 9;
  auto t = std::make_shared<Texture>(std::string("flag_") + f.name, W, H);
  t->repeat = false;
  t->smooth = false;
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) t->SetPixel(x, y, ui::Rgb(f.stripes[2 - y / 3]));
  return t;
}

}  // namespace

void SetUpCountryFlags(World&, ProgressLogic& progress) {
  for (int i = 0; i < SeasonCountryCount; ++i) {
    // The picture on the menu: the flag's middle stripe, the one that tells them apart.
    progress.spr_countries[size_t(i)] = SpriteLook{"", ui::Rgb(kFlags[i].stripes[1] == 0xffffff ? kFlags[i].stripes[0]
                                                                                                 : kFlags[i].stripes[1])};
    progress.tex_flags[size_t(i)] = FlagTexture(kFlags[i]);
  }
  progress.mat_flag = Material::Create("Standard");
  progress.mat_flag->name = "flag";
}
