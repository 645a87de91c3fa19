// The bot at the touchdown's timing bar: it taps through the steering input as the needle passes
// its aim, near the middle and not always at the same place.
#include <gtest/gtest.h>

#include <set>

#include "app/Autoplay.h"
#include "engine/World.h"
#include "runner/GamePlayer.h"
#include "runner/MainPlayer.h"
#include "runner/PowerLine.h"
#include "tests/flow/GameWorld.h"

using namespace flowtest;

TEST(AutoplayTimingBar, TheBotStopsTheNeedleItselfNearTheMiddleWithASeededSpread) {
  std::set<int> angles;
  for (const uint64_t seed : {1u, 2u, 3u, 4u, 5u}) {
    SCOPED_TRACE(seed);
    Log::SetQuiet(true);
    GameWorldOptions o;
    o.seed = seed;
    GameWorld gw(o);
    World& w = *gw.world;
    AddAutoplay(w, 0);
    gw.LoadGameScene();
    ASSERT_TRUE(gw.RunUntil([] { return MainPlayer::player() && MainPlayer::player()->isRun; }, 5.f));
    // The bar is raised as the touchdown's throw raises it, the runner still under the finger.
    PowerLine& bar = *PowerLine::Instance;
    bar.BeginPowerLine();
    ASSERT_TRUE(gw.RunUntil([&] { return bar.IsPressed(); }, 10.f));
    Log::SetQuiet(false);
    EXPECT_FALSE(bar.skippedStop) << "stopped by the tap, before the window ran out";
    EXPECT_GE(bar.cur, PowerLine::Middle - Autoplay::AimSpread - 4.f);
    EXPECT_LE(bar.cur, PowerLine::Middle + Autoplay::AimSpread + 4.f);
    angles.insert(int(bar.cur));
  }
  EXPECT_GE(angles.size(), 3u) << "the seed moves the aim";
}
