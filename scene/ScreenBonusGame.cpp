// The bonus chest game's two screens: the preview (BonusGamePreview: the chest picture and its
// button) and the game (BonusGameChests: the top prize, the instruction, a grid of nine chests,
// the key row, the extra-keys offer and Continue).
#include <string>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRect.h"
#include "meta/BonusGame.h"
#include "scene/GameSceneParts.h"
#include "scene/ScreenAnimations.h"
#include "scene/UIKit.h"

namespace {

constexpr int ChestColumns = 3;
// With three columns this makes three rows. ChestGrid centres the grid with fixed offsets of 1, so
// another count or column number needs new offsets there too.
constexpr int Chests = 9;
constexpr Vec2 ChestSize{280.f, 230.f};
constexpr float KeyIcon = 96.f;
const char* const KeySymbol = "\xe2\x97\x86";

void ChestGrid(World& w, GameObject& screen, BonusGame& game) {
  GameObject& grid = ui::Element(w, screen, "Chests", Vec2(0.5f), {960.f, 780.f}, {0.f, -20.f});
  for (int i = 0; i < Chests; ++i) {
    const std::string name = "Chest" + std::to_string(i);
    // Column and row are counted from the middle chest, with row 0 on top. Chest 5 is column 2,
    // row 1, so it lies at (310, 0); chest 0 lies at (-310, 260).
    const Vec2 at((float(i % ChestColumns) - 1.f) * (ChestSize.x + 30.f), (1.f - float(i / ChestColumns)) * (ChestSize.y + 30.f));
    GameObject& o = ui::Element(w, grid, name.c_str(), Vec2(0.5f), ChestSize, at);
    o.AddComponent<Image>();
    Button& chest = o.AddComponent<Button>();
    // The index is captured by value because the loop variable is gone by the time of a click. The
    // game is captured by reference, so it must outlive the buttons; it sits on the screen that
    // holds them.
    chest.onClick.AddListener([&game, i] { game.SelectChest(i); });
    // The content's icon and amount, empty until the chest opens.
    ui::Box(w, o, "Icon", Vec2(0.5f), Vec2(120.f), {0.f, 30.f}, Vec4(0.f));
    // Only the button is stored in the game, not this label or the icon above, so keep their names
    // and order under the chest when editing.
    ui::Label(w, o, "Info", Vec2(0.5f), {260.f, 80.f}, {0.f, -70.f}, 60.f, "");
    AnimatePart(o, ButtonController);
    game.but_chests.push_back(&chest);
  }
}

void KeyRow(World& w, GameObject& screen, BonusGame& game) {
  // Room for three icons and two gaps of 30. This width and the offset of 1 below both assume that
  // BonusGame::Keys is 3; any other value puts the row off centre.
  GameObject& row = ui::Element(w, screen, "Keys", Vec2(0.5f), {3.f * KeyIcon + 60.f, KeyIcon}, {0.f, -500.f});
  for (int i = 0; i < BonusGame::Keys; ++i) {
    const std::string name = "Key" + std::to_string(i);
    Image& key = ui::Box(w, row, name.c_str(), Vec2(0.5f), Vec2(KeyIcon), {(float(i) - 1.f) * (KeyIcon + 30.f), 0.f},
                         Vec4(1.f), "disc");
    ui::Label(w, key.gameObject(), "Symbol", Vec2(0.5f), Vec2(KeyIcon), Vec2(0.f), KeyIcon * 0.6f, KeySymbol,
              ui::Rgb(0xd9a400));
    game.img_keys.push_back(&key);
  }
  // One animator on the row scales all the keys together; a single key has none of its own.
  game.anim_keys = &AnimatePart(row, PanelPartController);
}

}  // namespace

void LayoutBonusGame(World& w, GameObject& preview, GameObject& chests) {
  const Vec2 centre(0.5f);
  const Vec2 bottom(0.5f, 0.f);
  const Vec2 top(0.5f, 1.f);
  for (GameObject* screen : {&preview, &chests}) {
    Image& panel = ui::Box(w, *screen, "Panel", centre, {1000.f, 1700.f}, {0.f, 0.f}, ui::Rgb(0x10233f, 0.92f));
    // The panel takes the touches that land between the controls, so they don't fall through to
    // what lies behind. It is made before the rest of the content, which therefore lies above it.
    panel.raycastTarget = true;
  }
  // The component sits on the chests screen but also serves the preview, whose button and chest
  // picture are tied to it below. The chests object must therefore live as long as the preview is
  // in use.
  BonusGame& game = chests.AddComponent<BonusGame>();
  game.spr_keys = {SpriteLook{"disc", Vec4(1.f)}, SpriteLook{"disc", ui::Rgb(0x404040, 0.45f)}};
  game.spr_chests = {SpriteLook{"", ui::Rgb(0x8a5a2b)}, SpriteLook{"", ui::Rgb(0x4a3320)},
                     SpriteLook{"", ui::Rgb(0xf2c623)}};
  game.spr_icons = {SpriteLook{"coin", Vec4(1.f)}, SpriteLook{"gem", Vec4(1.f)}, SpriteLook{"coin", ui::Rgb(0xffe9a0)},
                    SpriteLook{"gem", ui::Rgb(0xc8f0ff)}};

  Image& icon = ui::Box(w, preview, "Chest", centre, {520.f, 420.f}, {0.f, 160.f}, ui::Rgb(0x8a5a2b));
  ui::Box(w, icon.gameObject(), "Lock", centre, Vec2(140.f), {0.f, 0.f}, ui::Rgb(0xf2c623), "disc");
  game.anim_chest_icon = &AnimatePart(icon.gameObject(), PanelPartController);
  ui::Press(w, preview, "Open", bottom, {600.f, 200.f}, {0.f, 560.f}, ui::Rgb(0x3cc85a), w.localization().Get("Get"),
            game, "GetReward");

  Image& prize = ui::Box(w, chests, "TopPrize", top, {560.f, 300.f}, {0.f, -260.f}, ui::Rgb(0xf2a623, 0.9f));
  game.img_top_prize = &ui::Box(w, prize.gameObject(), "Icon", centre, Vec2(200.f), {0.f, 40.f}, Vec4(1.f), "disc");
  game.text_top_prize_info =
      &ui::Label(w, prize.gameObject(), "Info", centre, {540.f, 80.f}, {0.f, -100.f}, 64.f, "");
  game.text_action = &ui::Label(w, chests, "Action", top, {960.f, 110.f}, {0.f, -490.f}, 72.f, "");
  // Both helpers append to the game's lists without clearing them, so they count on the fresh
  // component made above.
  ChestGrid(w, chests, game);
  KeyRow(w, chests, game);

  // The offer spans 215 to 385 above the bottom edge and Continue 90 to 210, which leaves only 5
  // units between them.
  game.but_offer = &ui::Press(w, chests, "Offer", bottom, {600.f, 170.f}, {0.f, 300.f}, ui::Rgb(0xf2a623),
                              std::string("<sprite=2> +3 ") + KeySymbol, game, "GetOffer");
  AnimatePart(game.but_offer->gameObject(), ButtonController);
  game.but_continue =
      &ui::Press(w, chests, "Continue", bottom, {480.f, 120.f}, {0.f, 150.f}, ui::Rgb(0x10233f, 0.6f), "", game, "Continue");
  game.text_offer_skip =
      &ui::Label(w, game.but_continue->gameObject(), "Label", centre, {480.f, 120.f}, Vec2(0.f), 54.f, "");
  // Stretched to the button, so the label follows the button's size instead of the one passed
  // above.
  game.text_offer_skip->rect().Stretch();
  AnimatePart(game.but_continue->gameObject(), ButtonController);
}
