// The bonus chest game in the whole game: each chest's odds and amounts over many seeded draws,
// the top prize won at most once a game, the keys spent and bought once with a video, taps that
// open nothing, and the order of the screens after a won level with three keys.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/Localization.h"
#include "engine/services/Services.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "meta/BonusGame.h"
#include "meta/SkinCase.h"
#include "meta/SkinsMenu.h"
#include "run/UIAnimation.h"
#include "run/UIManager.h"
#include "state/GameData.h"
#include "state/StaticValues.h"
#include "tests/flow/GameWorld.h"

using namespace flowtest;

namespace {

class Chests : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::SetQuiet(true);
    gw.world->services().ads = AdsMode::Watch;
    gw.LoadGameScene();
    gw.Run(2.f);
    game = BonusGame::Instance;
    ASSERT_NE(game, nullptr);
  }
  void TearDown() override { Log::SetQuiet(false); }
  bool Press(const std::string& path) {
    gw.world->ui().UpdateLayout();
    const bool reached = gw.world->ui().Press(path);
    gw.Run(2.f / 60.f);
    return reached;
  }
  bool PressChest(int i) { return Press("UI/BonusGameChests/Content/Chests/Chest" + std::to_string(i)); }
  // Three keys held: the preview, then the chests.
  void Open() {
    GameData::data->keys = 3;
    game->Show();
    gw.Run(0.5f);
    ASSERT_TRUE(Press("UI/BonusGamePreview/Content/Open"));
    gw.Run(0.5f);
  }
  std::string Label() const { return std::string(game->text_offer_skip->text()); }
  std::string Term(const char* key) const { return std::string(gw.world->localization().Get(key)); }

  GameWorld gw;
  BonusGame* game = nullptr;
};

}  // namespace

// The draw behind each chest: below the row's first bound coins, below its second gems, else the
// top-prize roll; coins from 25 and gems from 1 up to the row's (excluded) maximum.
TEST_F(Chests, EachChestsOddsAndAmountsOverManySeededDrawsFollowItsRow) {
  constexpr int Draws = 3000;
  GameData& g = *GameData::data;
  for (int row = 0; row < BonusGame::MaxChests; ++row) {
    SCOPED_TRACE(row);
    const auto& bounds = StaticValues::bonus_chances[size_t(row)];
    int count[3] = {};
    int minCoins = 1000, maxCoins = 0, minGems = 1000, maxGems = 0;
    for (int i = 0; i < Draws; ++i) {
      game->select_number = row;
      game->top_prize_opened = false;
      game->cur_top_prize = BonusGame::coins_pack;
      game->cur_top_prize_value = 300;
      const int coins = g.coins, gems = g.gems;
      game->PrepareReward(0);
      const int expected = game->chance < bounds[0] ? BonusGame::coins : game->chance < bounds[1] ? BonusGame::gems
                                                                                                  : BonusGame::top_prize;
      ASSERT_EQ(game->cur_reward, expected) << "chance " << game->chance;
      ++count[game->cur_reward];
      if (game->cur_reward == BonusGame::coins) {
        minCoins = std::min(minCoins, game->cur_reward_value);
        maxCoins = std::max(maxCoins, game->cur_reward_value);
      } else if (game->cur_reward == BonusGame::gems) {
        minGems = std::min(minGems, game->cur_reward_value);
        maxGems = std::max(maxGems, game->cur_reward_value);
      }
      ASSERT_EQ(g.coins - coins, game->cur_reward == BonusGame::gems ? 0 : game->cur_reward_value);
      ASSERT_EQ(g.gems - gems, game->cur_reward == BonusGame::gems ? game->cur_reward_value : 0);
    }
    // Each share within five standard deviations of its odds.
    const double odds[3] = {bounds[0] / 100.0, (bounds[1] - bounds[0]) / 100.0, (100 - bounds[1]) / 100.0};
    for (int k = 0; k < 3; ++k) {
      const double spread = 5.0 * std::sqrt(odds[k] * (1.0 - odds[k]) / Draws) + 0.002;
      EXPECT_NEAR(double(count[k]) / Draws, odds[k], spread) << "kind " << k;
    }
    EXPECT_EQ(minCoins, 25);
    EXPECT_EQ(maxCoins, StaticValues::bonus_rewards_coins[size_t(row)] - 1);
    EXPECT_EQ(minGems, 1);
    EXPECT_EQ(maxGems, StaticValues::bonus_rewards_gems[size_t(row)] - 1);
  }
}

TEST_F(Chests, OnceTheTopPrizeIsWonItsRollGivesCoinsOrGemsHalfAndHalf) {
  int coins = 0, gems = 0;
  for (int i = 0; i < 2000; ++i) {
    game->select_number = BonusGame::MaxChests - 1;  // the top-prize roll half the time
    game->top_prize_opened = true;
    game->PrepareReward(0);
    ASSERT_NE(game->cur_reward, BonusGame::top_prize);
    if (game->chance < StaticValues::bonus_chances[5][1]) continue;
    ++(game->cur_reward == BonusGame::coins ? coins : gems);
  }
  EXPECT_NEAR(double(coins) / double(coins + gems), 0.5, 0.08);
}

TEST_F(Chests, KeysAreSpentOneAChestTheVideoBuysThreeMoreOnceAndTheTopPrizeComesAtMostOnce) {
  GameData& g = *GameData::data;
  gw.Run(StaticValues::RewardAdDisplayDelay);
  int gamesWithTop = 0;
  for (int play = 0; play < 12; ++play) {
    SCOPED_TRACE(play);
    Open();
    EXPECT_EQ(g.keys, 0) << "the collected keys are spent";
    EXPECT_EQ(game->keys_count, 3);
    EXPECT_EQ(std::string(game->text_action->text()), Term("ChooseChest"));
    EXPECT_FALSE(game->but_continue->interactable);
    int tops = 0;
    for (int chest = 0; chest < 3; ++chest) {
      ASSERT_TRUE(PressChest(chest));
      tops += game->cur_reward == BonusGame::top_prize;
    }
    EXPECT_EQ(game->keys_count, 0);
    // No key left: another chest stays shut and nothing is paid.
    const int coins = g.coins, gems = g.gems;
    EXPECT_TRUE(PressChest(3)) << "a closed chest can still be tapped";
    EXPECT_EQ(game->select_number, 3);
    EXPECT_EQ(g.coins, coins);
    EXPECT_EQ(g.gems, gems);
    EXPECT_TRUE(game->but_offer->interactable) << "the extra keys are offered after the third chest";
    ASSERT_TRUE(gw.RunUntil([&] { return game->isReadyToNext; }, 1.f));
    EXPECT_EQ(Label(), Term("reward_skip_no"));
    ASSERT_TRUE(Press("UI/BonusGameChests/Content/Offer"));
    ASSERT_TRUE(gw.RunUntil([&] { return game->keys_count == 3; }, 5.f));
    EXPECT_FALSE(game->isReadyToNext);
    EXPECT_FALSE(game->but_offer->interactable) << "once a game";
    // An opened chest cannot be opened again.
    EXPECT_FALSE(PressChest(0));
    EXPECT_EQ(game->keys_count, 3);
    for (int chest = 3; chest < 6; ++chest) {
      ASSERT_TRUE(PressChest(chest));
      tops += game->cur_reward == BonusGame::top_prize;
    }
    EXPECT_LE(tops, 1);
    gamesWithTop += tops;
    EXPECT_EQ(tops > 0, game->top_prize_opened);
    EXPECT_FALSE(game->but_offer->interactable) << "no offer after the sixth chest";
    EXPECT_TRUE(game->isReadyToNext);
    EXPECT_EQ(Label(), Term("Continue"));
    ASSERT_TRUE(Press("UI/BonusGameChests/Content/Continue"));
    EXPECT_FALSE(UIManager::Screen(UIManager::id::BonusGameChests)->shown());
    // The results go on (an interstitial when one is due) to the menu, which prepares the next
    // level behind the waiting screen.
    World& w = *gw.world;
    ASSERT_TRUE(gw.RunUntil(
        [&] { return !w.services().overlay().playing() && !UIManager::Screen(UIManager::id::Waiting)->shown(); }, 20.f));
    gw.Run(0.5f);
  }
  EXPECT_GT(gamesWithTop, 0) << "the seed draws a top prize in some game";
}

TEST_F(Chests, ASkinTopPrizeIsALockedCoinSkinNotTheGiftsAndItIsEquippedWhenWon) {
  GameData& g = *GameData::data;
  SkinsMenu& menu = *SkinsMenu::Instance;
  const int gift = menu.GetLockedSkin(BonusGame::body);
  ASSERT_GE(gift, 0);
  g.cur_reward = {BonusGame::body, gift};
  g.cur_reward_progress = 40;
  for (int i = 0; i < 50; ++i) {
    game->cur_top_prize = BonusGame::body;
    game->UpdateTopPrizeValue();
    ASSERT_EQ(game->cur_top_prize, BonusGame::body);
    ASSERT_NE(game->cur_top_prize_value, gift) << "the gift's promised skin is not a chest's";
    ASSERT_TRUE(menu.VerifySkinID(BonusGame::body, game->cur_top_prize_value));
  }
  EXPECT_EQ(std::string(game->text_top_prize_info->text()), Term("NewSkin"));
  const int skin = game->cur_top_prize_value;
  game->top_prize_opened = false;
  do {
    game->select_number = BonusGame::MaxChests - 1;
    game->PrepareReward(0);
  } while (game->cur_reward != BonusGame::top_prize);
  EXPECT_EQ(g.skins_unlock[0][size_t(skin)], 1);
  EXPECT_EQ(g.cur_skin[0], skin);
  EXPECT_EQ(game->img_top_prize->color,
            menu.SkinSprites[0].spr[size_t(skin)].color * menu.color_skin_icons[0]) << "revealed";

  // With every coin skin of both kinds owned, a skin draw turns into a pack.
  for (int kind = 0; kind < GameData::SkinKinds; ++kind)
    for (SkinCase* c : menu.skinCase[size_t(kind)]) g.skins_unlock[size_t(kind)][size_t(c->case_id)] = 1;
  for (int kind : {BonusGame::body, BonusGame::ball}) {
    game->cur_top_prize = kind;
    game->UpdateTopPrizeValue();
    EXPECT_GE(game->cur_top_prize, BonusGame::coins_pack);
    EXPECT_EQ(std::string(game->text_top_prize_info->text()), std::to_string(game->cur_top_prize_value));
  }
}
