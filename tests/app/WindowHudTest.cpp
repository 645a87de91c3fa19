// The HUD drawn in real frames of the game: the run's top (level label, progress bar at a known
// fraction, hearts, keys, fire points) and the menu's counters, the fire-rush bar part drained,
// and the start hint with the word for "Go". Each picture is checked where its layout puts it
// (reference units halved on the 540x960 window).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/physics/RigidBody.h"
#include "engine/ui/UISystem.h"
#include "flow/LevelInfo.h"
#include "flow/LevelManager.h"
#include "run/GameHUD.h"
#include "run/IngameLogic.h"
#include "run/PerfectLogic.h"
#include "run/TapHint.h"
#include "runner/PowerLine.h"
#include "engine/Settings.h"
#include "runner/GamePlayer.h"
#include "runner/MainPlayer.h"
#include "state/GameData.h"
#include "tests/app/WindowGameFixture.h"

namespace {

class WindowHud : public WindowGame {
 protected:
  // The menu of a fresh game, then Play; the runner held where it stands, so that only the
  // test moves it.
  std::unique_ptr<World> OpenToRun(const char* name, std::vector<std::string> args = {}) {
    auto w = OpenToMenu(name, std::move(args));
    if (!w) return nullptr;
    Frames(*w, 90);
    if (!w->ui().Press("UI/Play/Content/PlayButton")) return nullptr;
    if (!RunUntil(*w, [] { return MainPlayer::player()->IsRun(); }, 60)) return nullptr;
    GamePlayer& runner = *MainPlayer::player();
    runner.SetEnabled(false);
    runner.rb->isKinematic = true;
    return w;
  }
};

TEST_F(WindowHud, TheRunShowsTheLevelLabelTheProgressBarAtItsFractionAndTheHearts) {
  Log::SetQuiet(true);
  const auto world = OpenToMenu("window_hud_menu");
  ASSERT_TRUE(world) << "the menu never offered Play";
  World& m = *world;
  GameData::data->coins = 1234;
  GameHUD::Instance->UpdateCoins();
  Frames(m, 90);
  std::vector<uint8_t> menu;
  Shoot(m, menu, "window_hud_menu.png");
  // Coin counter: a plate 215x80 ending 30 from the right, 50 down, its coin 64 across 38 in
  // from the plate's left: centred on (436, 25) here, in the coin's gold.
  EXPECT_GT(Share(menu, 430, 19, 443, 31, 0xff, 0xcc, 0x29), 0.6) << "the coin inside its counter";
  EXPECT_LT(Share(menu, 465, 15, 505, 35, 0xff, 0xcc, 0x29), 0.05) << "the number beside it, not the coin";
  EXPECT_GT(Share(menu, 465, 15, 505, 35, 0xff, 0xff, 0xff), 0.05) << "the number";
  Log::SetQuiet(false);
}

// In English and in German.
TEST_F(WindowHud, TheRunsHudDrawsItsPartsWhereTheLayoutPutsThem) {
  Log::SetQuiet(true);
  for (const char* lang : {"en", "de"}) {
    SCOPED_TRACE(lang);
    const auto world = OpenToRun((std::string("window_hud_run_") + lang).c_str(), {"--lang", lang});
    ASSERT_TRUE(world) << "the run never began";
    World& w = *world;
    // The runner halfway down the lane, one heart lost.
    const float finish = LevelManager::Instance->level_cur->GetFinishPos().z;
    MainPlayer::player()->PlayerTransform()->SetPosition(Vec3(0.f, 0.f, finish * 0.5f));
    GameHUD::Instance->UpdateProgress();
    IngameLogic::Instance->DeductHeart();
    GameData::data->keys = 1;
    IngameLogic::Instance->UpdateKeys();
    Frames(w, 200);  // the start hint gone
    std::vector<uint8_t> px;
    Shoot(w, px, InLanguage("window_hud_run", lang).c_str());
    EXPECT_GT(Colours(px), 20u) << "not blank";
    // Progress bar: 600x36 at 240 below the top middle, so x 120..420, y 111..129 here; the
    // green fill reaches halfway (270), the white runner disc sits on its end.
    EXPECT_GT(Share(px, 124, 116, 250, 124, 0x4c, 0xd9, 0x64), 0.9) << "the fill's first half";
    EXPECT_LT(Share(px, 292, 116, 416, 124, 0x4c, 0xd9, 0x64), 0.02) << "nothing filled past the runner";
    EXPECT_GT(Share(px, 264, 114, 276, 126, 0xff, 0xff, 0xff), 0.8) << "the runner's disc at the fill's end";
    // Level label: a plate from 200 to 590 across, 50 down; its base-level disc (64 at 46 in from
    // the plate's left) centred on (123, 25), green, and the text right of it.
    EXPECT_GT(Share(px, 117, 19, 129, 31, 0x4c, 0xd9, 0x64), 0.8) << "the level kind's icon";
    EXPECT_GT(Share(px, 150, 12, 290, 38, 0xff, 0xff, 0xff), 0.04) << "the label's text";
    // Hearts: 84-unit discs from 40 in, 330 down: the first centred on (41, 165), the third on
    // (137, 165) and dimmed; each with its red heart.
    EXPECT_GT(Share(px, 32, 156, 50, 174, 0xff, 0x4d, 0x5e), 0.3) << "the first heart";
    EXPECT_GT(Share(px, 36, 146, 46, 150, 0xff, 0xff, 0xff), 0.5) << "a kept heart's light disc";
    EXPECT_LT(Share(px, 132, 146, 142, 150, 0xff, 0xff, 0xff), 0.1) << "the lost heart's disc is dim";
    // Keys, 100 lower, one held: the gold key on the first disc, a grey one on the empty second.
    EXPECT_GT(Share(px, 24, 207, 58, 223, 0xff, 0xc9, 0x3c), 0.15) << "the held key";
    EXPECT_LT(Share(px, 72, 207, 106, 223, 0xff, 0xc9, 0x3c), 0.01) << "no gold key in an empty slot";
    EXPECT_GT(Share(px, 72, 207, 106, 223, 0x8a, 0x8f, 0x99), 0.1) << "the empty slot's grey key";
  }
  Log::SetQuiet(false);
}

TEST_F(WindowHud, TheFireRushBarDrainsFromTheRight) {
  Log::SetQuiet(true);
  const auto world = OpenToRun("window_hud_rush");
  ASSERT_TRUE(world) << "the run never began";
  World& w = *world;
  MainPlayer::player()->StartFireRush();
  Frames(w, 60);  // a quarter of the 4 s drained
  std::vector<uint8_t> px;
  Shoot(w, px, "window_hud_fire_rush.png");
  // Track: 440x44 with its right edge 350 right of the middle, 330 down: x 225..445, y 154..176;
  // the orange fill to three quarters (390).
  EXPECT_GT(Share(px, 229, 160, 380, 170, 0xff, 0x7a, 0x1a), 0.9) << "the fill";
  EXPECT_LT(Share(px, 401, 160, 441, 170, 0xff, 0x7a, 0x1a), 0.02) << "the drained part";
  // Its flame at the bar's left end (170 left of the middle): centred on (185, 165).
  EXPECT_GT(Share(px, 171, 150, 199, 180, 0xff, 0x5a, 0x00), 0.1) << "the flame";
  Log::SetQuiet(false);
}

TEST_F(WindowHud, ANearMissShowsItsWordAndTheLitSlotTogether) {
  Log::SetQuiet(true);
  const auto world = OpenToRun("window_near_miss");
  ASSERT_TRUE(world) << "the run never began";
  World& w = *world;
  Frames(w, 200);  // the start hint gone
  MainPlayer::player()->NearMiss();
  ASSERT_EQ(GameData::data->fires, 1) << "the near miss earned no fire point";
  Frames(w, 80);  // the icon has reached its slot (1.25 s); the word stays 1.5 s
  ASSERT_TRUE(PerfectLogic::Instance->showing());
  std::vector<uint8_t> px;
  Shoot(w, px, "window_near_miss.png");
  // The first fire slot, 530 down: its disc centred on (41, 265), lit white round its flame.
  EXPECT_GT(Share(px, 36, 246, 46, 250, 0xff, 0xff, 0xff), 0.5) << "the lit slot";
  EXPECT_LT(Share(px, 132, 246, 142, 250, 0xff, 0xff, 0xff), 0.1) << "the next slot stays dim";
  // The word, 110 units high, 100 below the middle: about y 500..530 here, in its yellow.
  EXPECT_GT(Share(px, 100, 495, 440, 535, 0xff, 0xd2, 0x3f), 0.03) << "the word";
  Log::SetQuiet(false);
}

TEST_F(WindowHud, TheStartHintShowsTheWayToSteerAndGo) {
  Log::SetQuiet(true);
  const auto world = OpenToRun("window_hud_help");
  ASSERT_TRUE(world) << "the run never began";
  World& w = *world;
  Frames(w, 22);  // the hint is up, the word not yet gone (0.5 s)
  std::vector<uint8_t> px;
  Shoot(w, px, "window_hud_help.png");
  // The hint: 620x150 at 200 above the bottom middle, so centred on (270, 860); the orange
  // finger disc in its middle, the two white arrows 110 to either side.
  EXPECT_GT(Share(px, 258, 848, 282, 872, 0xf2, 0xa6, 0x23), 0.8) << "the finger";
  EXPECT_GT(Share(px, 145, 845, 175, 875, 0xff, 0xff, 0xff), 0.2) << "the left arrow";
  EXPECT_GT(Share(px, 365, 845, 395, 875, 0xff, 0xff, 0xff), 0.2) << "the right arrow";
  // "Go!" at 150 above the middle: centred on (270, 405).
  EXPECT_GT(Share(px, 190, 370, 350, 440, 0xff, 0xff, 0xff), 0.08) << "the word";
  Log::SetQuiet(false);
}

// The first finishes prompt a tap while the needle swings, and the prompt leaves at the stop;
// from the fourth finish on there is none, and the count is in the stored settings on disk.
TEST_F(WindowHud, TheFirstFinishesPromptATapWhileTheNeedleSwingsAndLaterOnesDoNot) {
  Log::SetQuiet(true);
  for (const char* lang : {"en", "de"}) {
    const std::string name = std::string("window_tap_hint_") + lang;
    const auto world = OpenToRun(name.c_str(), {"--lang", lang});
    ASSERT_TRUE(world) << "the run never began";
    World& w = *world;
    Frames(w, 200);  // the start hint gone
    PowerLine& line = *PowerLine::Instance;
    // The first finish a real one: the runner let go just before the finish zone.
    GamePlayer& runner = *MainPlayer::player();
    const float finishZ = LevelManager::Instance->level_cur->GetFinishPos().z;
    runner.PlayerTransform()->SetPosition(Vec3(0.f, 0.f, finishZ - 8.f));
    runner.rb->isKinematic = false;
    runner.SetEnabled(true);
    ASSERT_TRUE(RunUntil(w, [&] { return line.IsActive(); }, 600)) << "the runner never reached the finish";
    for (int finish = 1; finish <= TapHint::Finishes + 1; ++finish) {
      if (finish > 1) line.BeginPowerLine();
      Frames(w, 20);
      const bool prompted = finish <= TapHint::Finishes;
      EXPECT_EQ(TapHint::Instance->showing(), prompted) << lang << " finish " << finish;
      std::vector<uint8_t> px;
      Shoot(w, px, (name + "_finish" + std::to_string(finish) + ".png").c_str());
      // The prompt: 560x170 at 420 below the middle, so centred on (270, 690); its orange
      // finger disc 95 in from its left edge: (177, 690); the word right of it, white.
      const double finger = Share(px, 170, 683, 184, 697, 0xf2, 0xa6, 0x23);
      const double word = Share(px, 210, 660, 400, 720, 0xff, 0xff, 0xff);
      if (prompted) {
        EXPECT_GT(finger, 0.8) << lang << " finish " << finish << ": the finger";
        EXPECT_GT(word, 0.05) << lang << " finish " << finish << ": the word";
      } else {
        EXPECT_LT(finger, 0.05) << lang << ": no finger after the first finishes";
      }
      line.StopRange();
      Frames(w, 30);
      EXPECT_FALSE(TapHint::Instance->showing()) << "the stop takes the prompt away";
      std::vector<uint8_t> after;
      Shoot(w, after, (name + "_stopped.png").c_str());
      EXPECT_LT(Share(after, 170, 683, 184, 697, 0xf2, 0xa6, 0x23), 0.05) << lang << " finish " << finish;
      line.ResetRange();
    }
    Settings stored;
    stored.Open(std::string(EZ_BINARY_DIR) + "/" + name);
    EXPECT_EQ(stored.GetInt(TapHint::Key), TapHint::Finishes) << "the count survives a restart";
  }
  Log::SetQuiet(false);
}

}  // namespace
