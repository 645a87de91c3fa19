// The day counter across restarts of the game on given dates, and the exact last_day value.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "engine/World.h"
#include "state/DateBinary.h"
#include "state/DaysManager.h"
#include "state/GameData.h"
#include "tests/state/StateTestDir.h"

namespace {

// Runs the tests in one time zone and puts the previous one back.
class ZoneScope {
 public:
  explicit ZoneScope(const char* tz) {
    const char* old = std::getenv("TZ");
    had_ = old != nullptr;
    if (had_) old_ = old;
    setenv("TZ", tz, 1);
    tzset();
  }
  ~ZoneScope() {
    if (had_) setenv("TZ", old_.c_str(), 1);
    else unsetenv("TZ");
    tzset();
  }

 private:
  bool had_ = false;
  std::string old_;
};

class DaysManagerTest : public ::testing::Test {
 protected:
  // The game started on `date`: the menu opens once, then the game quits and saves.
  GameData& OpenMenuOn(CivilDate date, int menuOpenings = 1) {
    world.reset();
    world = std::make_unique<World>(WorldOptions{.dataDir = dir.path, .date = date});
    GameObject& game = world->CreateObject("Game");
    GameData& data = game.AddComponent<GameData>();
    days = &game.AddComponent<DaysManager>();
    for (int i = 0; i < menuOpenings; ++i) days->UpdateDays();
    data.Save();
    return data;
  }
  ZoneScope zone{"America/New_York"};
  StateTestDir dir;
  std::unique_ptr<World> world;
  DaysManager* days = nullptr;
};

}  // namespace

TEST_F(DaysManagerTest, FirstStartCountsDayZeroWithTheFullAllowance) {
  GameData& d = OpenMenuOn({2024, 3, 10});
  EXPECT_EQ(d.days, 0);
  EXPECT_EQ(d.free_coins, 3);
  EXPECT_EQ(d.free_gems, 1);
  // Local midnight in New York (UTC-5) as the local-kind value.
  EXPECT_EQ(*d.last_day, "-8584915600854775808");
  EXPECT_EQ(days->day_compare, 0);
}

TEST_F(DaysManagerTest, CountsDaysWithAMenuOpeningNotDaysPassed) {
  OpenMenuOn({2024, 3, 10});
  GameData& same = OpenMenuOn({2024, 3, 10}, 2);
  EXPECT_EQ(same.days, 0);
  same.free_coins = 0;
  same.free_gems = 0;
  same.Save();
  EXPECT_EQ(OpenMenuOn({2024, 3, 10}).free_coins, 0);  // the allowance is not refilled the same day

  GameData& next = OpenMenuOn({2024, 3, 11});  // across the switch to summer time
  EXPECT_EQ(next.days, 1);
  EXPECT_EQ(next.free_coins, 3);
  EXPECT_EQ(next.free_gems, 1);
  EXPECT_EQ(days->day_compare, -1);

  GameData& later = OpenMenuOn({2024, 3, 16});  // five days away
  EXPECT_EQ(later.days, 2);
  EXPECT_EQ(*later.last_day, DateBinary::ToText(DateBinary::ToBinary(DateBinary::LocalMidnight({2024, 3, 16}))));
}

TEST_F(DaysManagerTest, ClockSetBackChangesNothingUntilItPassesTheLastDay) {
  OpenMenuOn({2024, 7, 1});
  GameData& d = OpenMenuOn({2024, 7, 3});
  const std::string last = *d.last_day;
  d.free_coins = 1;
  d.Save();
  GameData& back = OpenMenuOn({2024, 6, 20});
  EXPECT_EQ(days->day_compare, 1);
  EXPECT_EQ(back.days, 1);
  EXPECT_EQ(back.free_coins, 1);
  EXPECT_EQ(*back.last_day, last);
  EXPECT_EQ(OpenMenuOn({2024, 7, 3}).days, 1);
  EXPECT_EQ(OpenMenuOn({2024, 7, 4}).days, 2);
}

TEST_F(DaysManagerTest, UnreadableLastDayStartsTheCountAgain) {
  GameData& d = OpenMenuOn({2024, 7, 1});
  d.days = 9;
  d.last_day = "yesterday";
  d.Save();
  GameData& again = OpenMenuOn({2024, 7, 2});
  EXPECT_EQ(again.days, 0);
  EXPECT_EQ(*again.last_day, DateBinary::ToText(DateBinary::ToBinary(DateBinary::LocalMidnight({2024, 7, 2}))));
}

TEST(DateBinaryTest, LocalDatesMatchTheStandardValueInEachZone) {
  // Values of local midnight written by a standard implementation in each zone.
  const struct {
    const char* tz;
    CivilDate date;
    int64_t value;
  } cases[] = {
      {"UTC", {2024, 3, 10}, -8584915780854775808LL},
      {"UTC", {2024, 7, 1}, -8584818148854775808LL},
      {"America/New_York", {2024, 3, 10}, -8584915600854775808LL},
      {"America/New_York", {2024, 7, 1}, -8584818004854775808LL},
      {"Asia/Tokyo", {2024, 3, 10}, -8584916104854775808LL},
      {"Asia/Tokyo", {2024, 7, 1}, -8584818472854775808LL},
  };
  for (const auto& c : cases) {
    ZoneScope zone(c.tz);
    const int64_t midnight = DateBinary::LocalMidnight(c.date);
    EXPECT_EQ(DateBinary::ToBinary(midnight), c.value) << c.tz;
    EXPECT_EQ(DateBinary::FromBinary(c.value), midnight) << c.tz;
  }
  // Read in another zone, the same instant is another local time.
  ZoneScope tokyo("Asia/Tokyo");
  EXPECT_EQ(DateBinary::FromBinary(-8584915780854775808LL), DateBinary::LocalMidnight({2024, 3, 10}) + 9 * 3600 * DateBinary::TicksPerSecond);
}

TEST(DateBinaryTest, TextMustBeASigned64BitNumber) {
  EXPECT_EQ(DateBinary::ParseText("-8584915780854775808"), -8584915780854775808LL);
  EXPECT_EQ(DateBinary::ParseText("0"), 0);
  for (const char* bad : {"", "-", "12a", " 12", "+5", "99999999999999999999"})
    EXPECT_FALSE(DateBinary::ParseText(bad)) << bad;
  EXPECT_FALSE(DateBinary::FromBinary(DateBinary::MaxTicks + 1));
}
