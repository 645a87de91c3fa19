// The run's feedback in the whole game: the popup words, the fire-rush bar, the icons flying to
// their slots and the start hint.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "engine/Localization.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UISystem.h"
#include "presentation/CameraManager.h"
#include "run/CollectionLogic.h"
#include "run/CollectionRect.h"
#include "run/FireRushLogic.h"
#include "run/HelpLogic.h"
#include "run/IngameLogic.h"
#include "run/PerfectLogic.h"
#include "runner/StartControl.h"
#include "state/GameData.h"
#include "state/StaticValues.h"
#include "tests/run/HudWorld.h"

namespace {

bool Contains(const std::vector<std::string>& words, const std::string& w) {
  return std::find(words.begin(), words.end(), w) != words.end();
}

}  // namespace

using InRunFeedback = HudWorld;

// PerfectLogic keeps one word on screen at a time, and the waits bracket its 1.5 s life.
// Frames(30) is 0.5 s, and 0.95 s more makes 1.45 s with the word still up. Another 0.1 s makes
// 1.55 s and it is gone. The near miss falls at 0.5 s, well inside that life, so the unchanged
// text shows it was dropped rather than queued or swapped in. The same call made once the word has
// gone does show a near-miss word.
TEST_F(InRunFeedback, APraiseWordHoldsForItsTimeAndDropsANearMissMeanwhile) {
  PerfectLogic& words = *PerfectLogic::Instance;
  ASSERT_EQ(words.perfects.size(), 8u);
  ASSERT_EQ(words.nearmiss.size(), 2u);
  EXPECT_EQ(words.perfects[0], "Perfect!");
  EXPECT_EQ(words.nearmiss[1], "Near miss!");
  ASSERT_TRUE(StartRun());
  StandStill();
  Frames(100);  // past the screen's own show
  EXPECT_FALSE(words.showing());

  words.ShowPerfect();
  ASSERT_TRUE(words.showing());
  const std::string praise = words.text_perfect->text();
  EXPECT_TRUE(Contains(words.perfects, praise)) << praise;
  Frames(30);
  MainPlayer::player()->NearMiss();
  EXPECT_EQ(words.text_perfect->text(), praise) << "a near miss during a praise word shows nothing";
  gw_.Run(0.95f);
  EXPECT_TRUE(words.showing());
  gw_.Run(0.1f);
  EXPECT_FALSE(words.showing()) << "gone after 1.5 s";
  EXPECT_TRUE(words.anim_perfect->IsInState(0, "stay"));
  words.ShowNearMiss();
  EXPECT_TRUE(Contains(words.nearmiss, words.text_perfect->text())) << words.text_perfect->text();

  // Each praise word comes up.
  std::set<std::string> seen;
  // No frame runs inside this loop, so the last word would still be playing at the next call;
  // switching its animator off first clears the way for a new pick. If the picks are uniform, 120
  // draws miss one of the eight words with a chance of about 8 × (7/8)^120, under one in a
  // million.
  for (int i = 0; i < 120; ++i) {
    words.anim_perfect->SetEnabled(false);
    words.ShowPerfect();
    seen.insert(words.text_perfect->text());
  }
  EXPECT_EQ(seen.size(), 8u);

  // The word lists are strings held by PerfectLogic, so the test asks for a refresh after the
  // language switch before it reads them.
  ASSERT_TRUE(gw_.world->localization().SetLanguage("de"));
  words.RefreshPerfectLang();
  EXPECT_EQ(words.perfects[0], "Perfekt!");
  EXPECT_EQ(words.nearmiss[0], "Knapp!");
}

// The popup word comes with a near miss, just as a fire point's slot lights up: it must leave
// every part of the run's display in sight, on a 9:16 screen and on a tall phone's 19.5:9.
TEST_F(InRunFeedback, ThePopupWordCoversNoPartOfTheRunsDisplay) {
  ASSERT_TRUE(StartRun());
  StandStill();
  World& w = *gw_.world;
  CollectionLogic& flights = *CollectionLogic::Instance;
  const UIRect& word = UIRect::Of(PerfectLogic::Instance->text_perfect->gameObject());
  for (const int height : {960, 1170}) {
    w.screen = Screen{540, height};
    Frames(2);
    std::vector<std::pair<std::string, Rect>> parts;
    for (const UIManager::id screen :
         {UIManager::id::GameHUD, UIManager::id::IngameHUD, UIManager::id::IngameFireRush}) {
      std::vector<Graphic*> drawn;
      UIManager::Screen(screen)->gameObject().GetComponentsInChildren(drawn);
      for (Graphic* g : drawn) parts.emplace_back(g->gameObject().name, w.ui().ScreenRect(UIRect::Of(g->gameObject())));
    }
    GameData::data->keys = 1;
    flights.CollectKey();
    Frames(28);  // the swell near its end, at home
    parts.emplace_back("the flying icons' home", w.ui().ScreenRect(*flights.key->rect));
    flights.StopCollections();
    ASSERT_GT(parts.size(), 20u);
    const Rect popup = w.ui().ScreenRect(word);
    for (const auto& [name, r] : parts) {
      const Rect both = Rect::Intersect(popup, r);
      EXPECT_TRUE(both.size.x <= 0.f || both.size.y <= 0.f) << "540x" << height << ": the word lies over " << name;
    }
  }
}

// The runner is left running here, unlike in the other tests of this fixture, because its own
// timer is what ends the rush. Both upgrade levels go through one run: the wait for isActive to
// drop at the end of the first case is what lets the second start from a finished rush.
TEST_F(InRunFeedback, TheFireRushBarDrainsOnGameTimeForTheUpgradedLengthAndTheCameraFollows) {
  ASSERT_TRUE(StartRun());
  GamePlayer& runner = *MainPlayer::player();
  const struct {
    int upgrade;
    float length;
  } cases[] = {{0, 4.f}, {10, 4.3f}};
  for (const auto& c : cases) {
    GameData::data->lvls[1] = c.upgrade;
    runner.StartFireRush();
    Slider& bar = *FireRushLogic::slider;
    EXPECT_TRUE(FireRushLogic::isActive);
    EXPECT_TRUE(Shown(UIManager::id::IngameFireRush));
    EXPECT_NEAR(bar.maxValue, c.length, 1e-5f);
    EXPECT_EQ(bar.value(), bar.maxValue);
    EXPECT_EQ(CameraManager::offset_pos, StaticValues::CameraFireRushOffset);
    Frames(60);
    // The tolerance is a little over one frame of 1/60 s, since the bar moves in whole frames.
    EXPECT_NEAR(bar.value(), c.length - 1.f, 0.02f);
    // Slow motion stretches it: half a second of game time in a second at half speed.
    gw_.world->time.timeScale = 0.5f;
    Frames(60);
    gw_.world->time.timeScale = 1.f;
    // For the upgraded case this reads 4.3 - 1 - 0.5 = 2.8: sixty frames at full speed take a
    // second off, sixty at half speed only half a second. A bar drained on real time would read
    // 2.3.
    EXPECT_NEAR(bar.value(), c.length - 1.5f, 0.03f);
    ASSERT_TRUE(gw_.RunUntil([] { return !FireRushLogic::isActive; }, c.length));
    EXPECT_LT(bar.value(), 0.05f) << "empty when the runner's own timer ends the rush";
    EXPECT_FALSE(Shown(UIManager::id::IngameFireRush));
    // The camera goes back to one of two running offsets, chosen by ChaseMode, so the expected
    // value has to be picked the same way.
    EXPECT_EQ(CameraManager::offset_pos, GameData::data->ChaseMode ? StaticValues::CameraIngameOffset_far
                                                                   : StaticValues::CameraIngameOffset_gen);
  }
}

// The key count is set before each CollectKey because the flight takes its slot from it: with keys
// at 1 the icon heads for slot 0, with keys at 2 for slot 1. There is a single key icon, so a
// second key cannot fly beside the first and takes the icon over instead.
TEST_F(InRunFeedback, AKeyIconFliesFromHomeToTheSlotOfTheKeyJustGainedAndLightsItOnArrival) {
  GameData& g = *GameData::data;
  g.keys = 0;
  ASSERT_TRUE(StartRun());
  StandStill();
  Frames(60);
  CollectionLogic& flights = *CollectionLogic::Instance;
  IngameLogic& run = *IngameLogic::Instance;
  // A slot counts as lit when its image has the first of the run's item colours; there is no
  // separate flag to read.
  const auto lit = [&](int i) { return run.img_keys[size_t(i)]->color == run.color_items[0]; };
  CollectionRect& icon = *flights.key;
  const size_t objects = gw_.world->objectCount();

  g.keys = 1;
  flights.CollectKey();
  const Vec3 home = icon.transform().position();
  Frames(36);  // 0.6 s: past the swelling, on its way to the first slot
  EXPECT_GT(icon.transform().localScale().x, 1.5f);
  EXPECT_FALSE(lit(0));
  // A second key within the flight restarts the one icon from home toward the second slot.
  g.keys = 2;
  flights.CollectKey();
  EXPECT_EQ(icon.transform().position(), home);
  EXPECT_EQ(icon.timer, 0.f);
  const Vec3 slot = run.img_keys[1]->transform().position();
  const float way = glm::length(slot - home);
  // The arrival check below allows 4% of this distance, which would mean little if home and slot
  // lay close together.
  ASSERT_GT(way, 100.f);
  Vec3 last = home;
  int frames = 0;
  // The position is kept only while the icon still moves, so last is the final place it was seen
  // in flight and not where it rests after landing. The cap of 120 frames, 2 s, turns a flight
  // that never ends into a failed check instead of a hang.
  while (icon.move && frames < 120) {
    Frames(1);
    ++frames;
    if (icon.move) {
      last = icon.transform().position();
      EXPECT_FALSE(lit(0)) << "the first arrival never came";
    }
  }
  EXPECT_NEAR(float(frames) / 60.f, CollectionRect::timerOff, 2.f / 60.f);
  EXPECT_LT(glm::length(slot - last), way * 0.04f) << "it vanishes at its slot";
  EXPECT_EQ(icon.transform().localScale(), Vec3(0.f));
  // Slot 0 lights as well, though its own flight was cut short: the arrival lights slots for the
  // keys held, two by now, and not just the one it flew to.
  EXPECT_TRUE(lit(0));
  EXPECT_TRUE(lit(1));
  EXPECT_FALSE(lit(2));
  EXPECT_EQ(gw_.world->objectCount(), objects) << "the icons are the layout's, never made for a flight";
}

// A key taken while the run's display is hidden (its screen scaled to nothing) must not spoil
// the icon for the flights after it: the hidden flight placed it through a singular matrix,
// whose NaN stayed in the icon, and no key flew again for the session.
TEST_F(InRunFeedback, AKeyFlightWhileTheDisplayIsHiddenLeavesLaterFlightsWhole) {
  CollectionLogic& flights = *CollectionLogic::Instance;
  CollectionRect& icon = *flights.key;
  const Vec3 homeInScreen = icon.transform().localPosition();
  ASSERT_FALSE(Shown(UIManager::id::IngameCollections));
  GameData::data->keys = 1;
  flights.CollectKey();
  Frames(90);  // the hidden flight runs out
  EXPECT_TRUE(math::IsFinite(icon.transform().localPosition()));

  GameData::data->keys = 0;
  ASSERT_TRUE(StartRun());
  StandStill();
  Frames(60);
  GameData::data->keys = 1;
  flights.CollectKey();
  Frames(24);  // 0.4 s: still swelling at home
  const Transform& t = icon.transform();
  ASSERT_TRUE(math::IsFinite(t.position())) << "the icon is placed nowhere";
  EXPECT_EQ(t.localPosition(), homeInScreen) << "at its own home, not the screen's centre";
  EXPECT_GT(t.localScale().x, 1.5f) << "and drawn, swelling";
  ASSERT_TRUE(gw_.RunUntil([&] { return !icon.move; }, 2.f));
  EXPECT_EQ(IngameLogic::Instance->img_keys[0]->color, IngameLogic::Instance->color_items[0]) << "its slot lit";
}

TEST_F(InRunFeedback, FireIconsAreTakenInTurnAndStoppedFlightsLightNothing) {
  ASSERT_TRUE(StartRun());
  StandStill();
  Frames(60);
  CollectionLogic& flights = *CollectionLogic::Instance;
  IngameLogic& run = *IngameLogic::Instance;
  const size_t n = flights.fire.size();
  ASSERT_EQ(n, 5u);
  GameData& g = *GameData::data;
  // Five launches 6 frames apart take 0.5 s in all, short enough that the first icon is still in
  // the air when the pool has been used up. The sixth launch therefore has to take a busy icon.
  for (size_t i = 0; i < n; ++i) {
    g.fires = int(i) + 1;
    flights.CollectFire(g.fires);
    EXPECT_TRUE(flights.fire[i]->move) << i;
    EXPECT_EQ(flights.fire[i]->targetIcon, g.fires);
    EXPECT_EQ(flights.fire[i]->targetPos, run.img_fire_points[i]->transform().position());
    Frames(6);
  }
  // The sixth reuses the first, whose flight has not ended.
  ASSERT_TRUE(flights.fire[0]->move);
  g.fires = 1;
  flights.CollectFire(1);
  EXPECT_LT(flights.fire[0]->timer, 0.001f);
  // fire_id is the index of the icon to be used next: five calls took 0 to 4, the sixth wrapped
  // round to 0 and left it at 1.
  EXPECT_EQ(flights.fire_id, 1);

  flights.StopCollections();
  for (const CollectionRect* icon : flights.fire) {
    EXPECT_FALSE(icon->move);
    EXPECT_EQ(icon->transform().localScale(), Vec3(0.f));
  }
  // Two seconds is longer than a flight needs, as the one further down lands within 80 frames, so
  // an arrival that survived the stop would have lit its point by now.
  Frames(120);
  for (const Image* point : run.img_fire_points) EXPECT_NE(point->color, run.color_items[0]);

  // Through the runner: a near miss flies the icon of its point, and it lights on arrival.
  g.fires = 0;
  MainPlayer::player()->NearMiss();
  // A protected runner ends the test here, since the rest relies on the near miss having earned a
  // point; the checks above have already counted.
  if (MainPlayer::player()->IsProtected()) GTEST_SKIP() << "the runner was protected";
  EXPECT_EQ(g.fires, 1);
  Frames(80);
  EXPECT_EQ(run.img_fire_points[0]->color, run.color_items[0]);
  EXPECT_NE(run.img_fire_points[1]->color, run.color_items[0]);
}

// The waits bracket the hint's two lifetimes. The word is hiding at 0.6 s while the hint stays,
// and at 3.2 s the hint has gone too. After a pass the hint comes back with the word left hidden,
// and this time it is gone within 2.1 s.
TEST_F(InRunFeedback, TheStartHintShowsWithGoAndLeavesWithTheStartCheck) {
  HelpLogic& help = *HelpLogic::Instance;
  EXPECT_FALSE(Shown(UIManager::id::Help));
  ASSERT_TRUE(StartRun());
  StandStill();
  EXPECT_TRUE(Shown(UIManager::id::Help));
  EXPECT_TRUE(help.anim_help->IsInState(0, "show"));
  EXPECT_EQ(help.text_timer->text(), "Go!");
  EXPECT_TRUE(help.anim_timer->IsInState(0, "show"));
  gw_.Run(0.6f);
  EXPECT_TRUE(help.anim_timer->IsInState(0, "hide")) << "the word goes after 0.5 s";
  EXPECT_TRUE(Shown(UIManager::id::Help));
  gw_.Run(2.6f);
  EXPECT_FALSE(Shown(UIManager::id::Help)) << "the start check hides it after 3 s";

  // After a pass: the hint again, without the word.
  StartControl::Instance->StartCheck(false);
  EXPECT_TRUE(Shown(UIManager::id::Help));
  EXPECT_TRUE(help.anim_timer->IsInState(0, "hide"));
  gw_.Run(2.1f);
  EXPECT_FALSE(Shown(UIManager::id::Help));
}
