// Ranks from stars, the new-rank screen and its reward, and the rank label of the menu.
#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "meta/MainMenu.h"
#include "meta/NewRankLogic.h"
#include "meta/SkinsMenu.h"
#include "run/UIAnimation.h"
#include "run/UIManager.h"
#include "scene/ScenesManager.h"
#include "state/GameData.h"
#include "tests/flow/GameWorld.h"

using namespace flowtest;

// The rows sit on both sides of a threshold: 9 stars are still rank 0 with 9 inside it, 10 are
// rank 1 with 0. The remainder is the total less the star count where the rank starts, so 500
// stars in rank 7, which starts at 340, leave 160.
TEST(Ranks, StarTotalsGiveTheRankAndTheStarsInsideIt) {
  const struct {
    int stars, rank, remaining;
  } cases[] = {{0, 0, 0}, {9, 0, 9}, {10, 1, 0}, {24, 1, 14}, {25, 2, 0}, {339, 6, 99}, {340, 7, 0}, {500, 7, 160}};
  for (const auto& c : cases) {
    // No row expects -1, so a call that left the out parameter unwritten would fail the check
    // below.
    int remaining = -1;
    EXPECT_EQ(NewRankLogic::RankOf(c.stars, remaining), c.rank) << c.stars;
    EXPECT_EQ(remaining, c.remaining) << c.stars;
  }
}

namespace {

class RankFlow : public ::testing::Test {
 protected:
  void SetUp() override {
    gw_.LoadGameScene();
    // Drops the delayed calls still pending after the load, so the menu's own opening a second
    // later does not mix with the PrepareRank calls made by hand.
    ScenesManager::Instance->CancelInvoke();
  }
  GameData& G() { return *GameData::data; }
  bool Shown(UIManager::id id) { return UIManager::Screen(id)->shown(); }
  GameWorld gw_;
};

}  // namespace

TEST_F(RankFlow, TwoThresholdsAtOnceGiveOneScreenAndOnlyTheHigherSkin) {
  G().cur_rank = 1;
  G().stars = 60;  // rank 3 starts at 55
  NewRankLogic::Instance->PrepareRank();
  EXPECT_EQ(G().cur_rank, 3);
  EXPECT_EQ(G().RankStars, 5);
  EXPECT_TRUE(Shown(UIManager::id::NewRank));
  EXPECT_FALSE(Shown(UIManager::id::MainMenu));
  EXPECT_EQ(NewRankLogic::Instance->text_rank->text(), "New rank: Veteran");
  EXPECT_EQ(NewRankLogic::Instance->img_gift->color, SkinsMenu::Instance->SkinSprites[1].spr[3].color) << "ball 3's icon";
  // If balls 2 and 3 had icons of one colour, the check above would pass with the wrong skin's
  // icon.
  EXPECT_NE(SkinsMenu::Instance->SkinSprites[1].spr[3].color, SkinsMenu::Instance->SkinSprites[1].spr[2].color);
  NewRankLogic::Instance->GetReward();
  EXPECT_FALSE(Shown(UIManager::id::NewRank));
  EXPECT_EQ(G().skins_unlock[1][3], 1);
  EXPECT_EQ(G().skins_unlock[1][2], 0);
  EXPECT_EQ(G().cur_skin[1], 3);
  // The reward ends in the menu.
  EXPECT_TRUE(Shown(UIManager::id::MainMenu));
}

// 30 stars compute to rank 2, which starts at 25. The lower result does not replace the saved 5,
// yet RankStars still takes the remainder of the computed rank, 30 - 25 = 5.
TEST_F(RankFlow, ASavedRankAboveTheComputedOneIsKeptAndTheMenuGoesOn) {
  G().cur_rank = 5;
  G().stars = 30;
  NewRankLogic::Instance->PrepareRank();
  EXPECT_EQ(G().cur_rank, 5);
  EXPECT_EQ(G().RankStars, 5);
  EXPECT_FALSE(Shown(UIManager::id::NewRank));
  EXPECT_TRUE(Shown(UIManager::id::MainMenu));
}

TEST_F(RankFlow, TheRewardButtonOfTheScreenGivesTheSkin) {
  G().stars = 10;
  NewRankLogic::Instance->PrepareRank();
  ASSERT_TRUE(Shown(UIManager::id::NewRank));
  // Let the show animation bring the button to its place before pressing it.
  gw_.Run(0.5f);
  EXPECT_TRUE(gw_.world->ui().Press("UI/NewRank/Content/Reward"));
  gw_.Run(2.f / 60.f);  // the tap's press and release
  EXPECT_EQ(G().cur_skin[1], 1);
  EXPECT_EQ(G().skins_unlock[1][1], 1);
}

TEST_F(RankFlow, RankLabelShowsProgressBelowTheLastRankAndTheCountAtIt) {
  const struct {
    int rank, stars;
    const char* label;
  } cases[] = {{0, 4, "<size=40>4 / 10<sprite=0>\n<size=55>Rookie"},
               {3, 4, "<size=40>4 / 45<sprite=0>\n<size=55>Veteran"},
               {7, 160, "<size=40>160<sprite=0>\n<size=55>"}};
  for (const auto& c : cases) {
    G().cur_rank = c.rank;
    G().RankStars = c.stars;
    MainMenu::Instance->RefreshRankUI();
    const std::string& text = MainMenu::Instance->text_rank->text();
    EXPECT_EQ(MainMenu::Instance->loc_string, "rank_" + std::to_string(c.rank));
    // rfind limited to position 0 can match at the start alone, so this is a prefix test; the last
    // row leaves the name of rank 7 open.
    EXPECT_EQ(text.rfind(c.label, 0), 0u) << text;
    if (c.rank == 7) {
      EXPECT_EQ(text.find(" / "), std::string::npos);
    }
  }
}
