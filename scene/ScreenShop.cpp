// The shop screen: the title, and in each edition's layout ("Standard", "China"; the edition
// shows one) a card per offer, coins and gems, with its icon, the amount, the offer button and
// the line of today's videos left; the close button "Content/Close".
#include <string>

#include "engine/GameObject.h"
#include "engine/LocalizationTerm.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "level/ChineseVisibility.h"
#include "meta/ShopLogic.h"
#include "scene/GameSceneParts.h"
#include "scene/UIKit.h"

namespace {

using ui::Centre;

struct Card {
  Button* button;
  Text* label;
  Text* desc;
};

Card OfferCard(World& w, GameObject& layout, const char* name, float y, ui::IconKind icon, int amount,
               ShopLogic& shop, const char* op) {
  GameObject& card =
      ui::Box(w, layout, name, Centre, {860.f, 460.f}, {0.f, y}, ui::Rgb(0x1d3a63)).gameObject();
  ui::Icon(w, card, "Icon", Centre, {150.f, 150.f}, {-300.f, 80.f}, icon);
  ui::Label(w, card, "Amount", Centre, {440.f, 150.f}, {40.f, 80.f}, 96.f, "+" + std::to_string(amount),
            ui::Rgb(0xffd23f));
  Button& b =
      ui::Press(w, card, "Get", Centre, {520.f, 140.f}, {0.f, -80.f}, ui::Rgb(0x2f8f4e), " ", shop, op);
  Text& desc = ui::Label(w, card, "Desc", Centre, {820.f, 80.f}, {0.f, -190.f}, 44.f, "", ui::Rgb(0xc8d4e6));
  return {&b, b.gameObject().GetComponentInChildren<Text>(), &desc};
}

}  // namespace

void LayoutShop(World& w, GameObject& screen, ShopLogic& shop) {
  // The panel catches presses, so the menu's 3D view behind it takes none.
  Image& panel = ui::Box(w, screen, "Panel", Centre, {980.f, 1500.f}, {0.f, 40.f}, ui::Rgb(0x10233f, 0.94f));
  panel.raycastTarget = true;
  LocalizationTerm::Bind(
      ui::Label(w, panel.gameObject(), "Title", Centre, {860.f, 150.f}, {0.f, 640.f}, 84.f, ""), "Shop");

  for (const bool china : {false, true}) {
    GameObject& layout =
        ui::Element(w, panel.gameObject(), china ? "China" : "Standard", Centre, {980.f, 1200.f});
    layout.AddComponent<ChineseVisibility>().shouldBeShown = china;
    const Card coins =
        OfferCard(w, layout, "FreeCoins", 250.f, ui::IconKind::Coin, ShopLogic::FreeCoins, shop, "GetCoins");
    const Card gems =
        OfferCard(w, layout, "FreeGems", -270.f, ui::IconKind::Gem, ShopLogic::FreeGems, shop, "GetGems");
    (china ? shop.but_freeCoins_ch : shop.but_freeCoins) = coins.button;
    (china ? shop.text_freeCoins_ch : shop.text_freeCoins) = coins.label;
    (china ? shop.text_freeCoinsDesc_ch : shop.text_freeCoinsDesc) = coins.desc;
    (china ? shop.but_freeGems_ch : shop.but_freeGems) = gems.button;
    (china ? shop.text_freeGems_ch : shop.text_freeGems) = gems.label;
    (china ? shop.text_freeGemsDesc_ch : shop.text_freeGemsDesc) = gems.desc;
  }

  Button& close = ui::IconPress(w, screen, "Close", Centre, {520.f, 160.f}, {0.f, -610.f}, ui::Rgb(0xe0443e),
                                ui::IconKind::Close, " ", shop, "SelectClose");
  LocalizationTerm::Bind(*close.gameObject().GetComponentInChildren<Text>(), "Close");
}
