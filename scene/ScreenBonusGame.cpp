// The bonus chest game's two screens: the preview (BonusGamePreview: the title, the chest
// picture, what the keys do and its button) and the game (BonusGameChests: the title, the top
// prize, the instruction, a grid of nine chests, the key row, the extra-keys offer and Continue).
#include <string>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/Localization.h"
#include "engine/LocalizationTerm.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRect.h"
#include "meta/BonusGame.h"
#include "scene/GameSceneParts.h"
#include "scene/ScreenAnimations.h"
#include "scene/UIKit.h"

namespace {

// The grid's size and the offsets that centre it assume three columns and three rows, so changing
// either count means changing ChestGrid too.
constexpr int ChestColumns = 3;
constexpr int Chests = 9;
constexpr Vec2 ChestSize{260.f, 210.f};
constexpr float ChestGap = 24.f;
constexpr float KeyIcon = 96.f;
const Vec4 KeyUsed = ui::Rgb(0x5a6270);

// The screen's title at the top of its panel.
void Title(World& w, GameObject& screen, float y) {
  Text& title = ui::Label(w, screen, "Title", ui::Top, {900.f, 110.f}, {0.f, y}, 84.f, w.localization().Get("chest_title"),
                          ui::Rgb(0xffd23f));
  // The key is given twice, once for the first text and once for the binding, so both must change
  // together.
  LocalizationTerm::Bind(title, "chest_title");
}

void ChestGrid(World& w, GameObject& screen, BonusGame& game) {
  const Vec2 size(3.f * ChestSize.x + 2.f * ChestGap, 3.f * ChestSize.y + 2.f * ChestGap);
  GameObject& grid = ui::Element(w, screen, "Chests", ui::Centre, size, {0.f, -30.f});
  for (int i = 0; i < Chests; ++i) {
    const std::string name = "Chest" + std::to_string(i);
    // Offsets run from the grid's centre, with y upwards: the column gives -1, 0 or 1 steps of
    // 284, the row 1, 0 or -1 steps of 234. Chest 0 lands top left at (-284, 234), chest 5 at the
    // right of the middle row, (284, 0).
    const Vec2 at((float(i % ChestColumns) - 1.f) * (ChestSize.x + ChestGap),
                  (1.f - float(i / ChestColumns)) * (ChestSize.y + ChestGap));
    GameObject& o = ui::Element(w, grid, name.c_str(), ui::Centre, ChestSize, at);
    o.AddComponent<Image>();
    Button& chest = o.AddComponent<Button>();
    // The index is captured by value, as the loop variable changes and ends before a press comes;
    // the game is captured by reference, so it must live as long as the button can be pressed.
    chest.onClick.AddListener([&game, i] { game.SelectChest(i); });
    // The content's icon in the open chest's mouth and its amount on the front, empty until it opens.
    ui::Box(w, o, "Icon", ui::Centre, Vec2(100.f), {0.f, 40.f}, Vec4(0.f));
    ui::Label(w, o, "Info", ui::Centre, {240.f, 70.f}, {0.f, -50.f}, 56.f, "");
    AnimatePart(o, ButtonController);
    // Pushed in loop order, so a button's place in the list equals the index its press sends to
    // SelectChest.
    game.but_chests.push_back(&chest);
  }
}

// The keys left, on dark sockets: gold while there, grey once used.
void KeyRow(World& w, GameObject& screen, BonusGame& game) {
  GameObject& row = ui::Element(w, screen, "Keys", ui::Centre, {3.f * KeyIcon + 60.f, KeyIcon}, {0.f, -450.f});
  for (int i = 0; i < BonusGame::Keys; ++i) {
    const std::string name = "Key" + std::to_string(i);
    // Subtracting 1 centres a row of three, with keys at -126, 0 and 126; another value of Keys
    // would put the row off centre.
    const Vec2 at((float(i) - 1.f) * (KeyIcon + 30.f), 0.f);
    Image& socket = ui::Box(w, row, name.c_str(), ui::Centre, Vec2(KeyIcon), at, ui::Rgb(0x0a1628, 0.8f), "disc");
    // The list keeps the icon and not its socket, so repainting a used key leaves the dark disc as
    // it is.
    game.img_keys.push_back(
        &ui::Icon(w, socket.gameObject(), "Icon", ui::Centre, Vec2(KeyIcon * 0.8f), Vec2(0.f), ui::IconKind::Key));
  }
  game.anim_keys = &AnimatePart(row, PanelPartController);
}

// The preview has no logic component of its own: its button and animator belong to the BonusGame
// that sits on the chests screen.
void LayoutPreview(World& w, GameObject& preview, BonusGame& game) {
  Title(w, preview, -330.f);
  Image& icon = ui::Box(w, preview, "Chest", ui::Centre, {520.f, 420.f}, {0.f, 160.f}, Vec4(1.f), "chest");
  game.anim_chest_icon = &AnimatePart(icon.gameObject(), PanelPartController);
  Text& help = ui::Label(w, preview, "Help", ui::Centre, {860.f, 200.f}, {0.f, -180.f}, 56.f, w.localization().Get("chest_help"));
  LocalizationTerm::Bind(help, "chest_help");
  ui::Press(w, preview, "Open", ui::Bottom, {600.f, 200.f}, {0.f, 560.f}, ui::Rgb(0x3cc85a), w.localization().Get("Get"),
            game, "GetReward");
}

}  // namespace

void LayoutBonusGame(World& w, GameObject& preview, GameObject& chests) {
  const Vec2 centre(0.5f);
  const Vec2 bottom(0.5f, 0.f);
  const Vec2 top(0.5f, 1.f);
  for (GameObject* screen : {&preview, &chests}) {
    Image& panel = ui::Box(w, *screen, "Panel", centre, {1000.f, 1700.f}, {0.f, 0.f}, ui::Rgb(0x10233f, 0.92f));
    // The panel takes presses that miss the buttons, so they don't reach what lies behind the
    // screen.
    panel.raycastTarget = true;
  }
  // One component serves both screens and must exist before the layout calls below, which fill its
  // pointers and lists and hook the buttons to it.
  BonusGame& game = chests.AddComponent<BonusGame>();
  game.spr_keys = {SpriteLook{"key", ui::IconColor(ui::IconKind::Key)}, SpriteLook{"key", KeyUsed}};
  game.spr_chests = {SpriteLook{"chest", Vec4(1.f)}, SpriteLook{"chest_open", Vec4(1.f)},
                     SpriteLook{"chest_open", ui::Rgb(0xffe680)}};
  // Coin and gem come twice, plain and then tinted; the order matters because the looks are told
  // apart only by position.
  game.spr_icons = {SpriteLook{"coin", Vec4(1.f)}, SpriteLook{"gem", Vec4(1.f)}, SpriteLook{"coin", ui::Rgb(0xffe9a0)},
                    SpriteLook{"gem", ui::Rgb(0xc8f0ff)}};
  LayoutPreview(w, preview, game);

  // Heights count down from the top edge to each part's centre: the prize box covers -265 to -515
  // and the instruction -530 to -620, so moving or growing one can make it overlap the next.
  Title(w, chests, -190.f);
  Image& prize = ui::Box(w, chests, "TopPrize", top, {520.f, 250.f}, {0.f, -390.f}, ui::Rgb(0xf2a623, 0.9f));
  game.img_top_prize = &ui::Box(w, prize.gameObject(), "Icon", centre, Vec2(160.f), {0.f, 30.f}, Vec4(1.f), "disc");
  game.text_top_prize_info =
      &ui::Label(w, prize.gameObject(), "Info", centre, {500.f, 70.f}, {0.f, -85.f}, 56.f, "");
  game.text_action = &ui::Label(w, chests, "Action", top, {960.f, 90.f}, {0.f, -575.f}, 64.f, "");
  ChestGrid(w, chests, game);
  KeyRow(w, chests, game);

  // Above the advert banner along the bottom.
  game.but_offer = &ui::Press(w, chests, "Offer", bottom, {600.f, 150.f}, {0.f, 360.f}, ui::Rgb(0xf2a623),
                              "<sprite=2> +3 <sprite=0>", game, "GetOffer");
  // Slot 0 of this label's sprites becomes the key, so "+3 <sprite=0>" shows three keys. The label
  // is made by Press, so this can only follow it.
  game.but_offer->gameObject().GetComponentInChildren<Text>()->sprites[0] = {"key", ui::IconColor(ui::IconKind::Key)};
  AnimatePart(game.but_offer->gameObject(), ButtonController);
  game.but_continue =
      &ui::Press(w, chests, "Continue", bottom, {480.f, 110.f}, {0.f, 220.f}, ui::Rgb(0x10233f, 0.6f), "", game, "Continue");
  game.text_offer_skip =
      &ui::Label(w, game.but_continue->gameObject(), "Label", centre, {480.f, 110.f}, Vec2(0.f), 54.f, "");
  game.text_offer_skip->rect().Stretch();
  AnimatePart(game.but_continue->gameObject(), ButtonController);
}
