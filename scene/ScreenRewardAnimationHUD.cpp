// The reward fly-in's screen (RewardAnimationHUD): a full-screen layer of pooled coin and gem
// icons above every panel, and the two wallet counters at the top that they fly to.
#include <string>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRect.h"
#include "run/RewardAnimationHUD.h"
#include "run/RewardAnimationIcon.h"
#include "scene/GameSceneParts.h"
#include "scene/ScreenAnimations.h"
#include "scene/UIKit.h"

namespace {

constexpr int CoinIcons = 20;
constexpr int GemIcons = 12;
constexpr float Icon = 72.f;

// A kind other than Coins is treated as gems, for the sprite as well as for the pool. All icons
// are made up front, so the size limits how many can be in the air at once.
void Pool(World& w, GameObject& layer, RewardAnimationHUD& hud, int kind, int size) {
  const char* sprite = kind == RewardAnimationHUD::Coins ? "coin" : "gem";
  auto& pool = kind == RewardAnimationHUD::Coins ? hud.reward_coins : hud.reward_gems;
  for (int i = 0; i < size; ++i) {
    const std::string name = std::string(sprite) + std::to_string(i);
    Image& img = ui::Box(w, layer, name.c_str(), Vec2(0.5f), Vec2(Icon), Vec2(0.f), Vec4(1.f), sprite);
    // This controller keys scale alone, which leaves the icon's position free for the flight.
    AnimatePart(img.gameObject(), PanelPartController);
    auto& icon = img.gameObject().AddComponent<RewardAnimationIcon>();
    icon.hud = &hud;
    icon.kind = kind;
    pool.push_back(&icon);
  }
}

// The kind is also the index into both counter arrays, so it must lie within their size. At x of
// -190 and 190, boxes 340 wide leave 40 units between them.
void Counter(World& w, GameObject& screen, RewardAnimationHUD& hud, int kind, float x) {
  const char* name = kind == RewardAnimationHUD::Coins ? "Coins" : "Gems";
  Image& box = ui::Box(w, screen, name, {0.5f, 1.f}, {340.f, 110.f}, {x, -110.f}, ui::Rgb(0x10233f, 0.85f));
  hud.counters[size_t(kind)] = &box.gameObject();
  hud.text_counters[size_t(kind)] = &ui::Label(w, box.gameObject(), "Text", Vec2(0.5f), {320.f, 100.f}, Vec2(0.f), 64.f, "");
}

}  // namespace

void LayoutRewardAnimationHUD(World& w, GameObject& screen) {
  RewardAnimationHUD& hud = screen.AddComponent<RewardAnimationHUD>();
  Counter(w, screen, hud, RewardAnimationHUD::Coins, -190.f);
  Counter(w, screen, hud, RewardAnimationHUD::Gems, 190.f);
  // Created after the counters, so the icons are drawn over the boxes they fly to.
  GameObject& layer = w.CreateObject("Icons", &screen.transform);
  UIRect& rect = UIRect::Of(layer);
  // Stretched over the screen, so the icons' positions are measured from the screen's centre.
  rect.Stretch();
  hud.layer = &rect;
  Pool(w, layer, hud, RewardAnimationHUD::Coins, CoinIcons);
  Pool(w, layer, hud, RewardAnimationHUD::Gems, GemIcons);
}
