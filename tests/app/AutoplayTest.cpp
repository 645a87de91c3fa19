// The bot through its finger: it stops the timing bar near the middle with a spread its skill
// sets, it cannot press a button something else covers, it wears an unlocked skin once a
// session, it steps aside from what moves at it, it buys one more attempt a level and no more,
// and a fixed course plays the levels and
// difficulties given, with the game's own difficulty steps off.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/Autoplay.h"
#include "engine/World.h"
#include "engine/services/Services.h"
#include "engine/ui/Image.h"
#include "flow/LevelPlan.h"
#include "run/UIAnimation.h"
#include "run/UIManager.h"
#include "runner/GamePlayer.h"
#include "runner/MainPlayer.h"
#include "runner/PowerLine.h"
#include "scene/UIKit.h"
#include "state/GameData.h"
#include "tests/flow/GameWorld.h"

using namespace flowtest;

namespace {

bool Running() { return MainPlayer::player() && MainPlayer::player()->isRun; }

bool PlayShown() {
  const UIAnimation* play = UIManager::Instance ? UIManager::Instance->uiAnim[size_t(UIManager::id::Play)] : nullptr;
  return play && play->shown();
}

// A game scene with the bot, quiet, stepped until the menu offers Play.
class BotAtTheMenu : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::SetQuiet(true);
    AddAutoplay(w, 0);
    gw.LoadGameScene();
    ASSERT_TRUE(gw.RunUntil(PlayShown, 10.f));
  }
  void TearDown() override { Log::SetQuiet(false); }
  GameWorld gw;
  World& w = *gw.world;
};

nlohmann::json Object(const char* kind, const std::string& id, float x, float y, float z) {
  return nlohmann::json{{"kind", kind}, {"id", id}, {"position", {x, y, z}}, {"rotation", {0, 0, 0}}, {"scale", {1, 1, 1}}};
}

// A copy of the shipped content whose level 0 gets more in the runner's way: add(section id,
// its children) is given each section of the level.
template <class Add>
std::string Level0With(Add add) {
  const fs::path content = ContentCopy();
  const fs::path file = content / "levels" / "lvl0.json";
  nlohmann::json level = nlohmann::json::parse(std::ifstream(file));
  for (nlohmann::json& section : level["objects"])
    if (section.contains("children")) add(section["id"].get<std::string>(), section["children"]);
  std::ofstream(file) << level.dump();
  return content.string();
}

// Three defenders running at the runner down the middle of the first section, and a solid
// block shuttling across the second.
std::string CrowdedLevel0() {
  return Level0With([](const std::string& id, nlohmann::json& children) {
    if (id == "section0") {
      for (nlohmann::json& child : children)
        if (child["id"] == "cp0")
          for (int i = 0; i < 3; ++i) {
            nlohmann::json e = Object("GameEnemy", "runner_at" + std::to_string(i), -3.f + 3.f * float(i), 0.f, -110.f + 15.f * float(i));
            e["rotation"] = {0, 180, 0};
            e["type"] = "run";
            child["children"].push_back(e);
          }
    } else if (id == "section1") {
      children.push_back(Object("Transform", "shuttle_far", 15.f, 1.5f, 420.f));
      nlohmann::json m = Object("ObjectMoving", "shuttle", -15.f, 1.5f, 420.f);
      m["scale"] = {8, 3, 3};
      m["trans_target"] = "shuttle_far";
      m["isMove"] = true;
      m["timer_delay"] = 0.5f;
      m["mesh"] = "box";
      m["color"] = "#7a7f87";
      children.push_back(m);
    }
  });
}

// A solid wall across the whole lane in the second section: no runner gets past it.
std::string WalledLevel0() {
  return Level0With([](const std::string& id, nlohmann::json& children) {
    if (id != "section1") return;
    for (int i = 0; i < 5; ++i) {
      nlohmann::json b = Object("ObjectBreak", "wall" + std::to_string(i), -16.f + 8.f * float(i), 1.5f, 420.f);
      b["scale"] = {8, 3, 3};
      b["break_id"] = -1;
      b["mesh"] = "box";
      b["color"] = "#7a7f87";
      children.push_back(b);
    }
  });
}

// The bot, of this skill, plays `plays` levels of a fixed course: the lines of its trace.
std::vector<nlohmann::json> BotPlaysCourse(const GameWorldOptions& o, AdsMode ads, float skill, int plays,
                                           std::vector<int> levels, std::vector<int> difficulties, float seconds) {
  LogCapture log;
  GameWorld gw(o);
  World& w = *gw.world;
  const std::string tracePath = gw.dataDir + "/trace.jsonl";
  EXPECT_TRUE(w.trace.Open(tracePath));
  w.services().ads = ads;
  AddAutoplay(w, plays, skill);
  AddLevelPlan(w, std::move(levels), std::move(difficulties));
  gw.LoadGameScene();
  EXPECT_TRUE(gw.RunUntil([&] { return w.quitRequested; }, seconds)) << "seed " << o.seed << ": the bot did not finish";
  w.trace.Close();
  std::vector<nlohmann::json> lines;
  std::ifstream in(tracePath);
  for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
  return lines;
}

// A course of videos skipped with the bot's usual skill.
std::vector<nlohmann::json> BotPlaysCourse(int plays, std::vector<int> levels, std::vector<int> difficulties,
                                           float seconds) {
  return BotPlaysCourse({}, AdsMode::Skip, 0.7f, plays, std::move(levels), std::move(difficulties), seconds);
}

// The bot plays level 0 of `content` once at a held difficulty: the events of its trace.
std::vector<std::string> BotPlaysLevel0(const std::string& content, uint64_t seed, AdsMode ads, float skill,
                                        int difficulty, float seconds) {
  GameWorldOptions o;
  o.contentDir = content;
  o.seed = seed;
  std::vector<std::string> events;
  for (const nlohmann::json& e : BotPlaysCourse(o, ads, skill, 1, {0}, {difficulty}, seconds))
    events.push_back(e["event"]);
  return events;
}

int Count(const std::vector<std::string>& events, const char* event) {
  return int(std::count(events.begin(), events.end(), event));
}

}  // namespace

// A bot that judged only where things stand, not where they will be, lost six hearts here
// over these seeds; one is left as room for a defender's unlucky dive.
TEST(AutoplayRun, TheBotStepsAsideFromDefendersRunningAtItAndFromAShuttlingBlock) {
  int lost = 0;
  for (uint64_t seed : {1u, 2u, 3u, 4u})
    lost += Count(BotPlaysLevel0(CrowdedLevel0(), seed, AdsMode::Skip, 1.f, 2, 120.f), "heart_lost");
  EXPECT_LE(lost, 1);
}

// The crowded level at the hardest difficulty: a novice (reacting late, looking near, with
// no sense of where a defender is heading) loses clearly more hearts than a skilled player.
// When the skill only scaled the reaction, the noise and the bar's spread, a novice lost four
// more over these seeds.
TEST(AutoplayRun, ANoviceLosesClearlyMoreThanASkilledPlayerWhereTheLevelIsHard) {
  int lost[2] = {0, 0};
  const float skills[2] = {0.2f, 0.7f};
  for (int s = 0; s < 2; ++s)
    for (uint64_t seed : {1u, 2u, 3u, 4u, 5u, 6u})
      lost[s] += Count(BotPlaysLevel0(CrowdedLevel0(), seed, AdsMode::Skip, skills[s], 3, 120.f), "heart_lost");
  EXPECT_GE(lost[0] - lost[1], 6) << "novice " << lost[0] << ", skilled " << lost[1];
}

// Videos always play, and the level cannot be won: the bot buys one more attempt, then gives
// the level up and goes on, where it used to retry for ever.
TEST(AutoplayRun, TheBotBuysOneMoreAttemptALevelThenGivesItUp) {
  const std::vector<std::string> events = BotPlaysLevel0(WalledLevel0(), 1, AdsMode::Watch, 0.7f, 0, 300.f);
  EXPECT_EQ(Count(events, "retry"), 1);
  EXPECT_EQ(Count(events, "run_lost"), 1);
  EXPECT_EQ(Count(events, "touchdown"), 0);
}

TEST(AutoplayTimingBar, TheBotStopsTheNeedleNearTheMiddleWithASpreadItsSkillSets) {
  float widest[2] = {0.f, 0.f};
  const float skills[2] = {0.2f, 1.f};
  std::set<int> angles;
  for (int s = 0; s < 2; ++s)
    for (const uint64_t seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
      SCOPED_TRACE(testing::Message() << "skill " << skills[s] << " seed " << seed);
      Log::SetQuiet(true);
      GameWorldOptions o;
      o.seed = seed;
      GameWorld gw(o);
      World& w = *gw.world;
      AddAutoplay(w, 0, skills[s]);
      gw.LoadGameScene();
      ASSERT_TRUE(gw.RunUntil(Running, 5.f));
      // The bar is raised as the touchdown's throw raises it, the runner still under the finger.
      PowerLine& bar = *PowerLine::Instance;
      bar.BeginPowerLine();
      ASSERT_TRUE(gw.RunUntil([&] { return bar.IsPressed(); }, 10.f));
      Log::SetQuiet(false);
      EXPECT_FALSE(bar.skippedStop) << "stopped by the tap, before the window ran out";
      EXPECT_LE(std::abs(bar.cur - PowerLine::Middle), Autoplay::Instance->AimSpreadNow() + 4.f);
      widest[s] = std::max(widest[s], std::abs(bar.cur - PowerLine::Middle));
      if (s == 0) angles.insert(int(bar.cur));
    }
  EXPECT_GE(angles.size(), 3u) << "the seed moves the aim";
  EXPECT_GT(widest[0], widest[1]) << "an unskilled bot strays further from the middle";
}

// Something the bot does not answer lies over the Play button (a see-through cover that takes
// presses): the bot taps where it sees the button, the cover takes the tap and no run starts.
// Once the cover goes the same taps start the run.
TEST_F(BotAtTheMenu, ABotCannotPressAButtonThatSomethingElseCovers) {
  GameObject* play = w.Find("UI/Play");
  ASSERT_TRUE(play);
  Image& cover = ui::Box(w, *play, "Cover", Vec2(0.5f), {1080.f, 1920.f}, {0.f, 0.f}, ui::Rgb(0x000000, 0.2f));
  cover.raycastTarget = true;

  int taps = 0;
  bool wasDown = false;
  for (int i = 0; i < 5 * 60; ++i) {
    w.Frame(1.f / 60.f);
    const bool down = Autoplay::Instance->finger().down;
    if (down && !wasDown) ++taps;
    wasDown = down;
  }
  EXPECT_GE(taps, 2) << "the bot kept tapping where it sees the button";
  EXPECT_FALSE(Running()) << "the cover took every tap";
  EXPECT_TRUE(PlayShown());

  w.DestroyImmediate(cover.gameObject());
  EXPECT_TRUE(gw.RunUntil(Running, 3.f)) << "uncovered, the same taps start the run";
}

// After a level the bot opens the skin screen once, taps the case that reads "Available" (an
// unlocked skin not worn) and so wears it; then it closes the screen and never opens it again.
TEST_F(BotAtTheMenu, AfterALevelTheBotWearsAnUnlockedSkinOnceASession) {
  GameData& g = *GameData::data;
  ASSERT_EQ(g.cur_skin[0], 0);
  g.skins_unlock[0][3] = 1;
  Autoplay::Instance->finished = 1;  // as if a level had just been left
  const auto skinsShown = [] { return UIManager::Screen(UIManager::id::SkinTypes)->shown(); };
  ASSERT_TRUE(gw.RunUntil(skinsShown, 5.f)) << "the bot opened the skin screen";
  ASSERT_TRUE(gw.RunUntil([&g] { return g.cur_skin[0] == 3; }, 5.f)) << "and wore the unlocked skin";
  ASSERT_TRUE(gw.RunUntil([&] { return !skinsShown() && Running(); }, 10.f)) << "then closed it and played";
  EXPECT_TRUE(Autoplay::Instance->equipped);
}

TEST(AutoplayCourse, PlaysEachLevelAtEachDifficultyInTurnWithTheDifficultyHeld) {
  std::vector<int> levels, before, after;
  for (const nlohmann::json& e : BotPlaysCourse(4, {40, 41}, {2, 0}, 400.f)) {
    if (e["event"] == "run_began") levels.push_back(e["level"]);
    if (e["event"] == "results") {
      before.push_back(e["difficulty_before"]);
      after.push_back(e["difficulty"]);
    }
  }
  EXPECT_EQ(levels, (std::vector<int>{40, 41, 40, 41}));
  EXPECT_EQ(before, (std::vector<int>{2, 2, 0, 0}));
  EXPECT_EQ(after, before) << "the results do not move a held difficulty";
}

// A course of one level plays the level still loaded again: kept, its second play had no
// defender left to run and no checkpoint line left to count, the first play having spent them.
TEST(AutoplayCourse, EveryPlayOfALevelPlayedAgainHasItsDefendersAndCheckpointsBack) {
  std::vector<int> runs, checkpoints;
  for (const nlohmann::json& e : BotPlaysCourse(2, {0}, {2}, 200.f)) {
    if (e["event"] == "run_began") {
      runs.push_back(0);
      checkpoints.push_back(0);
    }
    if (runs.empty()) continue;
    if (e["event"] == "enemy_run") ++runs.back();
    if (e["event"] == "checkpoint_passed") ++checkpoints.back();
  }
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_GT(runs[0], 0);
  EXPECT_EQ(runs[1], runs[0]) << "every defender of the level runs again";
  EXPECT_GT(checkpoints[1], 0);
}

// A headless run opens no sound device: that holds only while play never reads the sound back
// (a voice still sounding, the peak mixed), so the bot plays the same with one mixing as it goes.
TEST(AutoplayCourse, TheBotPlaysTheSameWithTheSoundMixedAsWithout) {
  GameWorldOptions o;
  const std::vector<nlohmann::json> silent = BotPlaysCourse(o, AdsMode::Skip, 0.7f, 1, {3}, {1}, 200.f);
  o.sound = true;
  const std::vector<nlohmann::json> heard = BotPlaysCourse(o, AdsMode::Skip, 0.7f, 1, {3}, {1}, 200.f);
  ASSERT_GT(silent.size(), 20u);
  EXPECT_EQ(heard, silent);
}
