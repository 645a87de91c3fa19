// The wallet: balances change at once, the display run ticks on the scheduler with its step.
#include <gtest/gtest.h>

#include "engine/World.h"
#include "state/CurrencyManager.h"
#include "state/GameData.h"

namespace {

class CurrencyManagerTest : public ::testing::Test {
 protected:
  CurrencyManagerTest() {
    GameObject& game = world.CreateObject("Game");
    data = &game.AddComponent<GameData>();
    wallet = &game.AddComponent<CurrencyManager>();
  }
  // One frame per display interval, so each frame runs one tick.
  void Tick() { world.Frame(wallet->updateHUD); }
  // Ticks until the named run stops; the number of ticks it took.
  int RunOut(const char* op) {
    int ticks = 0;
    while (wallet->IsInvoking(op) && ticks < 1000) {
      Tick();
      ++ticks;
    }
    return ticks;
  }
  World world;
  GameData* data;
  CurrencyManager* wallet;
};

}  // namespace

TEST_F(CurrencyManagerTest, AddCoinsCreditsAtOnceAndCountsUpInSteps) {
  data->coins = 40;
  wallet->AddCoins(150);
  EXPECT_EQ(CurrencyManager::Instance, wallet);
  EXPECT_EQ(data->coins, 190);
  EXPECT_EQ(wallet->coins_change, 7);  // 0.05 x 150 = 7.5, truncated
  EXPECT_EQ(wallet->coins_cur, 40);
  EXPECT_EQ(wallet->coins_end, 190);
  Tick();
  EXPECT_EQ(wallet->coins_cur, 47);  // the first tick comes with the next frame
  EXPECT_EQ(RunOut("AddCoinsHUD") + 1, 22);
  EXPECT_EQ(wallet->coins_cur, 40 + 22 * 7);
}

TEST_F(CurrencyManagerTest, StepRuleForEachOperation) {
  enum Op { AddCoins, DeductCoins, AddGems, DeductGems };
  const struct {
    Op op;
    int count, step, ticks;
  } cases[] = {
      {AddCoins, 1, 1, 1},     {AddCoins, 19, 1, 19},  {AddCoins, 20, 1, 20}, {AddCoins, 1000, 50, 20},
      {DeductCoins, 150, 7, 22}, {AddGems, 30, 1, 30}, {DeductGems, 5, 1, 5},
  };
  const char* ticks[] = {"AddCoinsHUD", "DeductCoinsHUD", "AddGemsHUD", "DeductGemsHUD"};
  for (const auto& c : cases) {
    data->coins = data->gems = 500;
    switch (c.op) {
      case AddCoins: wallet->AddCoins(c.count); break;
      case DeductCoins: wallet->DeductCoins(c.count); break;
      case AddGems: wallet->AddGems(c.count); break;
      case DeductGems: wallet->DeductGems(c.count); break;
    }
    const int step = c.op == AddCoins || c.op == DeductCoins ? wallet->coins_change : wallet->gems_change;
    EXPECT_EQ(step, c.step) << ticks[c.op] << " " << c.count;
    EXPECT_EQ(RunOut(ticks[c.op]), c.ticks) << ticks[c.op] << " " << c.count;
  }
  EXPECT_EQ(data->gems, 500 - 5);
}

TEST_F(CurrencyManagerTest, DeductionsLowerTheBalanceAndRunDown) {
  data->coins = 300;
  data->gems = 9;
  wallet->DeductCoins(150);
  wallet->DeductGems(4);
  EXPECT_EQ(data->coins, 150);
  EXPECT_EQ(data->gems, 5);
  RunOut("DeductCoinsHUD");
  RunOut("DeductGemsHUD");
  EXPECT_LE(wallet->coins_cur, 150);
  EXPECT_EQ(wallet->gems_cur, 5);
}

TEST_F(CurrencyManagerTest, SecondChangeRestartsTheRunFromTheBalanceOfThatMoment) {
  data->coins = 0;
  wallet->AddCoins(100);
  for (int i = 0; i < 5; ++i) Tick();
  EXPECT_EQ(wallet->coins_cur, 25);
  wallet->AddCoins(40);
  EXPECT_EQ(wallet->coins_cur, 100);  // the balance, not the displayed value
  EXPECT_EQ(wallet->coins_end, 140);
  EXPECT_EQ(wallet->coins_change, 2);
  EXPECT_EQ(RunOut("AddCoinsHUD"), 20);  // one run only: the first was replaced
  EXPECT_EQ(wallet->coins_cur, 140);
  EXPECT_EQ(data->coins, 140);
}

TEST_F(CurrencyManagerTest, DisplayRunFollowsScaledTime) {
  wallet->AddCoins(150);
  world.time.timeScale = 0.5f;
  // Ticks are due at scaled times 0, 0.05, 0.1: frames of 0.05 s now advance 0.025 s each.
  int shown[4];
  for (int& v : shown) {
    world.Frame(0.05f);
    v = wallet->coins_cur;
  }
  EXPECT_EQ(shown[0], 7);
  EXPECT_EQ(shown[1], 14);
  EXPECT_EQ(shown[2], 14);
  EXPECT_EQ(shown[3], 21);
}
