// The screens a player reads at a glance, drawn in real frames in English and in German: the
// season's line with its nine markers apart and the rank's star, the results' earned and
// missed stars, and the chest game with its title, its chests, its keys and its buttons clear of
// the advert banner. Each picture is kept for review.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/WindowOverlay.h"
#include "engine/Log.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UISystem.h"
#include "meta/BonusGame.h"
#include "meta/ProgressLogic.h"
#include "run/GameResults.h"
#include "state/GameData.h"
#include "tests/app/WindowGameFixture.h"

namespace {

const char* const Languages[] = {"en", "de"};

// Pixels of a box in image coordinates (y down).
struct Box {
  int x0, y0, x1, y1;
  int cx() const { return (x0 + x1) / 2; }
  int cy() const { return (y0 + y1) / 2; }
};

class WindowScreens : public WindowGame {
 protected:
  // The menu of a fresh game in a language, on a data folder of the name and the code.
  std::unique_ptr<World> OpenIn(const char* name, const char* lang) {
    return OpenToMenu((std::string(name) + lang).c_str(), {"--lang", lang});
  }
  static Box PixelsOf(World& w, const GameObject& o, float shrink = 0.f) {
    const Rect r = w.ui().ScreenRect(*o.GetComponent<UIRect>());
    return Box{int(r.min.x + shrink), int(r.min.y + shrink), int(r.max().x - shrink), int(r.max().y - shrink)};
  }
  static Box PixelsOf(World& w, const char* path, float shrink = 0.f) {
    const GameObject* o = w.Find(path);
    EXPECT_TRUE(o) << path;
    return o ? PixelsOf(w, *o, shrink) : Box{0, 0, 1, 1};
  }
  static double ShareIn(const std::vector<uint8_t>& px, const Box& b, unsigned rgb) {
    return Share(px, b.x0, b.y0, b.x1, b.y1, int(rgb >> 16), int((rgb >> 8) & 0xff), int(rgb & 0xff));
  }
  // Every live button lies above the advert banner along the bottom.
  void ExpectButtonsClearOfTheBanner(World& w, const char* screen) {
    const WindowFrame f = window_->Frame();
    const Rect strip = WindowOverlay::BannerStrip(f);
    const float bannerTop = float(f.height) - strip.max().y;  // y down, as the buttons' boxes
    int buttons = 0;
    w.ForEachObject([&](const GameObject& o) {
      const Button* b = o.GetComponent<Button>();
      if (!b || !b->isActiveAndEnabled()) return;
      const Rect r = w.ui().ScreenRect(*o.GetComponent<UIRect>());
      if (r.size.x < 1.f || r.size.y < 1.f) return;  // scaled to nothing: hidden
      ++buttons;
      EXPECT_LE(r.max().y, bannerTop) << screen << ": " << o.name;
    });
    EXPECT_GT(buttons, 0) << screen;
  }
};

// The rim of the sheet's pictograms (the key's), and the coin's own rim.
constexpr unsigned PictogramRim = 0x141724;
constexpr unsigned CoinRim = 0xc7850d;
constexpr unsigned Gold = 0xffd23f;

TEST_F(WindowScreens, TheSeasonLineShowsNineMarkersApartAndTheRankItsStar) {
  Log::SetQuiet(true);
  for (const char* lang : Languages) {
    SCOPED_TRACE(lang);
    const auto world = OpenIn("window_progress_", lang);
    ASSERT_TRUE(world) << "the menu never offered Play";
    World& w = *world;
    // Four levels passed: green, the fifth current (yellow, pulsing), four to come (grey).
    GameData::data->cur_season_lvl_id = 4;
    ProgressLogic::Instance->PrepareProgress();
    Frames(w, 90);
    std::vector<uint8_t> px;
    Shoot(w, px, (std::string("window_progress_line_") + lang + ".png").c_str());
    const ProgressLogic& p = *ProgressLogic::Instance;
    ASSERT_EQ(p.anim_progress.size(), 9u);
    int lastX = -1000;
    for (size_t i = 0; i < 9; ++i) {
      const Box b = PixelsOf(w, p.anim_progress[i]->gameObject(), 8.f);
      EXPECT_GT(b.cx(), lastX + 30) << "marker " << i << " stands right of the one before";
      lastX = b.cx();
      const unsigned colour = i < 4 ? 0x4cd964 : i == 4 ? 0xffd23f : 0x8e8e93;
      EXPECT_GT(ShareIn(px, b, colour), 0.5) << "marker " << i << " in its colour";
    }
    // The rank label's sprite is a star: gold, with no coin's rim anywhere on the plate.
    const Box rank = PixelsOf(w, "UI/MainMenu/Content/Rank");
    EXPECT_GT(ShareIn(px, rank, Gold), 0.003) << "the rank's star";
    EXPECT_LT(ShareIn(px, rank, CoinRim), 0.0005) << "no coin beside the rank";
    ExpectButtonsClearOfTheBanner(w, "menu");
  }
  Log::SetQuiet(false);
}

TEST_F(WindowScreens, AMissedStarIsGreyWhereAnEarnedOneIsGold) {
  Log::SetQuiet(true);
  for (const char* lang : Languages) {
    SCOPED_TRACE(lang);
    const auto world = OpenIn("window_stars_", lang);
    ASSERT_TRUE(world) << "the menu never offered Play";
    World& w = *world;
    ResultsOfAWin(w);
    std::vector<uint8_t> px;
    Shoot(w, px, (std::string("window_game_results_") + lang + ".png").c_str());
    const auto& stars = GameResults::Instance->anim_stars;
    ASSERT_EQ(stars.size(), 3u);
    const Box earned = PixelsOf(w, stars[1]->gameObject(), 25.f), missed = PixelsOf(w, stars[2]->gameObject(), 25.f);
    EXPECT_GT(ShareIn(px, earned, Gold), 0.3) << "an earned star is gold";
    EXPECT_LT(ShareIn(px, missed, Gold), 0.02) << "a missed star is not";
    ExpectButtonsClearOfTheBanner(w, "results");
  }
  Log::SetQuiet(false);
}

TEST_F(WindowScreens, TheChestGameShowsItsTitleChestsAndKeysWithEveryButtonClearOfTheBanner) {
  Log::SetQuiet(true);
  for (const char* lang : Languages) {
    SCOPED_TRACE(lang);
    const auto world = OpenIn("window_chests_", lang);
    ASSERT_TRUE(world) << "the menu never offered Play";
    World& w = *world;
    BonusGame& game = *BonusGame::Instance;
    game.Show();
    Frames(w, 60);
    std::vector<uint8_t> preview, chests, out;
    Shoot(w, preview, (std::string("window_chest_preview_") + lang + ".png").c_str());
    EXPECT_GT(ShareIn(preview, PixelsOf(w, "UI/BonusGamePreview/Content/Title"), Gold), 0.02) << "the title";
    ExpectButtonsClearOfTheBanner(w, "preview");

    ASSERT_TRUE(w.ui().Press("UI/BonusGamePreview/Content/Open"));
    Frames(w, 30);
    ASSERT_TRUE(w.ui().Press("UI/BonusGameChests/Content/Chests/Chest0"));
    Frames(w, 60);
    Shoot(w, chests, (std::string("window_chest_game_") + lang + ".png").c_str());
    EXPECT_GT(ShareIn(chests, PixelsOf(w, "UI/BonusGameChests/Content/Title"), Gold), 0.02) << "the title";
    // A closed chest shows its lid's wood and its gold; an opened one its dark mouth where the
    // closed one has its lid.
    const Box closed = PixelsOf(w, "UI/BonusGameChests/Content/Chests/Chest4");
    const Box opened = PixelsOf(w, "UI/BonusGameChests/Content/Chests/Chest0");
    EXPECT_GT(ShareIn(chests, closed, 0xbd7533), 0.1) << "the closed lid's wood";
    EXPECT_GT(ShareIn(chests, closed, 0xffcc33), 0.03) << "its bands and lock";
    // Left of the content's icon, just below the middle.
    const auto mouth = [](const Box& b) {
      const int wide = b.x1 - b.x0, h = b.y1 - b.y0;
      return Box{b.x0 + wide * 12 / 100, b.y0 + h * 49 / 100, b.x0 + wide * 28 / 100, b.y0 + h * 56 / 100};
    };
    EXPECT_GT(ShareIn(chests, mouth(opened), 0x29140a), 0.2) << "the open chest's mouth";
    EXPECT_LT(ShareIn(chests, mouth(closed), 0x29140a), 0.1) << "a closed chest has none";
    // The keys are the HUD's key: the two left gold, the used one (the last) grey.
    ASSERT_EQ(game.img_keys.size(), 3u);
    EXPECT_GT(ShareIn(chests, PixelsOf(w, game.img_keys[0]->gameObject(), 6.f), 0xffc93c), 0.15) << "a key left";
    EXPECT_LT(ShareIn(chests, PixelsOf(w, game.img_keys[2]->gameObject(), 6.f), 0xffc93c), 0.02) << "the used key";
    ExpectButtonsClearOfTheBanner(w, "chests");

    // The keys used up: the extra-keys offer and "No, thanks" come up, both above the banner.
    for (const char* chest : {"UI/BonusGameChests/Content/Chests/Chest4", "UI/BonusGameChests/Content/Chests/Chest8"}) {
      ASSERT_TRUE(w.ui().Press(chest));
      Frames(w, 2);
    }
    ASSERT_TRUE(RunUntil(w, [&] { return game.isReadyToNext; }, 60));
    Frames(w, 60);
    Shoot(w, out, (std::string("window_chest_offer_") + lang + ".png").c_str());
    // The offer's "+3" is followed by a key (a pictogram with its dark rim), not a gem.
    EXPECT_GT(ShareIn(out, PixelsOf(w, "UI/BonusGameChests/Content/Offer"), PictogramRim), 0.002) << "the key on the offer";
    ExpectButtonsClearOfTheBanner(w, "offer");
  }
  Log::SetQuiet(false);
}

}  // namespace
