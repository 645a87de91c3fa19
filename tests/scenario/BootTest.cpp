// Start-up from the loader scene: one request for the game scene at the earlier of the
// services' initialisation and the time-out, the menu a second after the game scene loads,
// and the first menu's save.
#include <gtest/gtest.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/FileIO.h"
#include "engine/services/Services.h"
#include "flow/LevelManager.h"
#include "run/UIAnimation.h"
#include "run/UIManager.h"
#include "scene/GameScenes.h"
#include "scene/Preloader.h"
#include "state/DateBinary.h"
#include "state/GameData.h"
#include "state/SaveFile.h"
#include "tests/flow/GameWorld.h"

using namespace flowtest;

namespace {

// Starts the game in a test world and checks when the game scene is requested, when the menu opens
// and what the first start writes to disk. Boot sets the two competing delays, loads the loader
// scene and collects the time of each game scene load; a test then steps frames and counts the
// loads. The later tests use GameWorld directly and read back the screens, the trace, the save
// file or the log.
struct Boot {
  explicit Boot(float initDelay, float forceLoadDelay = 12.f) : gw() {
    World& w = *gw.world;
    w.services().initDelay = initDelay;
    // Registered before the first load so that none is missed. It keeps this, so a Boot must not
    // be copied or moved.
    w.scenes.OnSceneLoaded([this, &w](int index) {
      if (index == SceneGame) gameLoads.push_back(w.time.unscaledTime);
    });
    w.scenes.LoadScene(SceneLoader);
    preloader = w.Find("Preloader")->GetComponent<Preloader>();
    // The Preloader exists only once the loader scene is loaded; no frame has run yet, so its
    // timer has not moved.
    preloader->forceLoadDelay = forceLoadDelay;
  }
  // Frames until the game scene was requested; the time of the request.
  double RunUntilRequested(double limit) {
    World& w = *gw.world;
    while (!preloader->request() && w.time.unscaledTime < limit) w.Frame(1.f / 60.f);
    // If no request comes, this returns about the limit, and the caller's check of the time fails.
    return w.time.unscaledTime;
  }
  GameWorld gw;
  Preloader* preloader = nullptr;
  std::vector<double> gameLoads;
};

}  // namespace

TEST(Boot, ServicesThatFinishAfterThreeSecondsBringTheGameSceneThen) {
  Boot b(3.f);
  const double at = b.RunUntilRequested(20.0);
  EXPECT_NEAR(at, 3.0, 0.05);
  EXPECT_FALSE(b.preloader->forceLoad);
  // Runs on to about 15 s, past the time-out of 12 s, which must not request the scene again.
  b.gw.Run(12.f);
  EXPECT_EQ(b.gameLoads.size(), 1u);
  // The loader's object lives on, idle.
  EXPECT_NE(b.gw.world->Find("Preloader"), nullptr);
}

TEST(Boot, ServicesThatNeverReportAreWaitedForTwelveSeconds) {
  Boot b(1e6f);
  const double at = b.RunUntilRequested(30.0);
  EXPECT_GT(b.preloader->timer, 12.f);
  // The timer stops on the first frame past 12 s, so it is over by at most one frame; the other
  // half frame allows for rounding.
  EXPECT_LT(b.preloader->timer, 12.f + 1.5f / 60.f);
  EXPECT_NEAR(at, 12.0, 0.05);
  b.gw.Run(3.f);
  EXPECT_EQ(b.gameLoads.size(), 1u);
}

// The time-out of 0.9917 s lies between frame 59 (0.9833 s) and frame 60 (1.0 s), so frame 60 is
// the first to pass it, when the services are done too.
TEST(Boot, BothTriggersInOneFrameRequestTheSceneOnce) {
  // The event arrives between frames, just before the frame whose time passes the time-out.
  Boot b(1.0f, 1.0f - 0.5f / 60.f);
  b.gw.Run(4.f);
  EXPECT_EQ(b.gameLoads.size(), 1u);
}

TEST(Boot, TheMenuOpensOneSecondAfterTheLoadReportOnResetTime) {
  GameWorld gw;
  World& w = *gw.world;
  w.time.timeScale = 0.25f;  // a slow motion left running
  gw.LoadGameScene();
  EXPECT_EQ(w.time.timeScale, 1.f);
  EXPECT_TRUE(UIManager::Screen(UIManager::id::Waiting)->shown());
  EXPECT_TRUE(UIManager::Screen(UIManager::id::RewardAnimationHUD)->shown());
  // Stops just short of the second; the next 0.1 s crosses it. Counted at the leftover scale of
  // 0.25, the wait would last 4 s, so the menu's load at 1.05 s also shows the reset.
  gw.Run(0.95f);
  EXPECT_EQ(w.resources.inFlight(), 0u);
  EXPECT_EQ(LevelManager::Instance->loaded_season, -1);
  gw.Run(0.1f);
  // The season may still be loading or already be there; either shows that the menu asked for it.
  EXPECT_TRUE(LevelManager::Instance->resourceRequestCurSeason || LevelManager::Instance->loaded_season == 0);
  gw.Run(0.3f);
  EXPECT_FALSE(UIManager::Screen(UIManager::id::Waiting)->shown());
  EXPECT_TRUE(UIManager::Screen(UIManager::id::MainMenu)->shown());
}

TEST(Boot, FirstStartOpensTheMenuOnceAndItsShowDoneSaves) {
  GameWorldOptions o;
  o.date = "2026-03-01";
  GameWorld gw(o);
  const std::string trace = (Scratch("trace") / "trace.jsonl").string();
  ASSERT_TRUE(gw.world->trace.Open(trace));
  gw.world->scenes.LoadScene(SceneLoader);
  gw.Run(5.f);
  // Closed before it is read, so that every line is in the file.
  gw.world->trace.Close();

  int menus = 0, saves = 0;
  std::ifstream in(trace);
  for (std::string line; std::getline(in, line);) {
    const auto j = nlohmann::json::parse(line);
    menus += j["event"] == "menu_shown";
    saves += j["event"] == "saved";
  }
  EXPECT_EQ(menus, 1);
  EXPECT_EQ(saves, 1);

  const auto bytes = FileIO::ReadBytes(gw.dataDir + "/data.dat");
  ASSERT_TRUE(bytes);
  std::string error;
  const auto save = SaveFile::Read(*bytes, error);
  ASSERT_TRUE(save) << error;
  EXPECT_EQ(save->cur_season_id, 0);
  EXPECT_EQ(save->cur_season_lvl_id, 0);
  EXPECT_EQ(save->next_season_id, 1);
  EXPECT_EQ(save->days, 0);
  EXPECT_EQ(save->free_coins, 3);
  EXPECT_EQ(save->free_gems, 1);
  ASSERT_TRUE(save->last_day);
  const auto value = DateBinary::ParseText(*save->last_day);
  ASSERT_TRUE(value);
  const auto local = DateBinary::FromBinary(*value);
  ASSERT_TRUE(local);
  constexpr int64_t Day = 864'000'000'000;
  // Day is 86,400 s in ticks of 100 ns. The whole division drops the time of day, so only the date
  // has to match.
  EXPECT_EQ(*local / Day, DateBinary::LocalMidnight(CivilDate{2026, 3, 1}) / Day);
}

TEST(Boot, ASaveWithAnEscapedMemberNameStartsOnDefaultsWithOneLogLine) {
  // Made before the world, so that it also catches what is logged while the world is built.
  LogCapture log;
  GameWorldOptions o;
  o.dataDir = Scratch("data").string();
  const auto fixture = FileIO::ReadText(std::string(EZ_SOURCE_DIR) + "/tests/state/data/member_name_newline.dat");
  ASSERT_TRUE(fixture);
  ASSERT_TRUE(FileIO::WriteAtomic(o.dataDir + "/data.dat", *fixture));
  GameWorld gw(o);
  gw.world->scenes.LoadScene(SceneLoader);
  gw.Run(5.f);

  EXPECT_EQ(log.Count("unreadable"), 1);
  // The log must show the newline and the escape character as visible backslash codes; the loop
  // below checks that no raw one got through.
  EXPECT_EQ(log.Count("(member next_season_\\n\\x1b appears twice); kept as "), 1);
  for (const std::string& line : Log::Captured())
    EXPECT_EQ(line.find_first_of("\n\x1b"), std::string::npos) << line;
  EXPECT_EQ(GameData::data->coins, 0);  // the fixture holds 123456
  // The rejected save is kept unchanged under another name, so the player's data is not lost when
  // defaults are saved.
  EXPECT_EQ(FileIO::ReadText(o.dataDir + "/data.dat.unreadable"), fixture);
}
