// The rules that pick a still-locked skin as a random prize, on the shipped catalogue.
#include <gtest/gtest.h>

#include <set>

#include "meta/SkinCase.h"
#include "meta/SkinsMenu.h"
#include "scene/ScenesManager.h"
#include "state/GameData.h"
#include "tests/flow/GameWorld.h"

using namespace flowtest;

namespace {

class SkinPrizes : public ::testing::Test {
 protected:
  void SetUp() override {
    gw_.LoadGameScene();
    ScenesManager::Instance->CancelInvoke();
    menu = SkinsMenu::Instance;
    ASSERT_NE(menu, nullptr);
  }
  GameData& G() { return *GameData::data; }
  int Count(int kind) const { return int(menu->skinCase[size_t(kind)].size()); }
  SkinUnlockType Way(int kind, int id) const { return menu->skinCase[size_t(kind)][size_t(id)]->type_unlock; }
  // Every skin of the kind unlocked but `keep`; -1 keeps none.
  void UnlockAllBut(int kind, int keep) {
    for (int id = 0; id < Count(kind); ++id) G().skins_unlock[size_t(kind)][size_t(id)] = id == keep ? 0 : 1;
  }
  int LastCoinSkin(int kind) const {
    for (int id = Count(kind) - 1; id >= 0; --id)
      if (Way(kind, id) == SkinUnlockType::coins) return id;
    return -1;
  }
  GameWorld gw_;
  SkinsMenu* menu = nullptr;
};

}  // namespace

TEST_F(SkinPrizes, OnlyLockedCoinSkinsOutsideThePendingGiftQualify) {
  G().cur_reward = {2, 300};  // a coins pack pending: no skin is promised
  for (int kind = 0; kind < 2; ++kind) {
    std::set<SkinUnlockType> ways;
    for (int id = 0; id < Count(kind); ++id) {
      ways.insert(Way(kind, id));
      const bool locked = G().skins_unlock[size_t(kind)][size_t(id)] == 0;
      EXPECT_EQ(menu->VerifySkinID(kind, id), locked && Way(kind, id) == SkinUnlockType::coins) << kind << "/" << id;
    }
    // The catalogue sells by coins and by something else in each kind, so the rule is exercised.
    EXPECT_TRUE(ways.count(SkinUnlockType::coins)) << kind;
    EXPECT_GT(ways.size(), 1u) << kind;
  }
  EXPECT_FALSE(menu->VerifySkinID(0, Count(0)));
  EXPECT_FALSE(menu->VerifySkinID(2, 1));
}

TEST_F(SkinPrizes, TheSkinPromisedByTheGiftIsNeverAPrize) {
  const int body = LastCoinSkin(0);
  ASSERT_GE(body, 0);
  const struct {
    int reward0, reward1;
    bool promised;
  } cases[] = {{0, body, true}, {1, body, false}, {2, body, false}, {3, body, false}, {0, body - 1, false}};
  for (const auto& c : cases) {
    G().cur_reward = {c.reward0, c.reward1};
    EXPECT_EQ(menu->IsItRewardSkin(0, body), !c.promised) << c.reward0 << "," << c.reward1;
    EXPECT_EQ(menu->VerifySkinID(0, body), !c.promised) << c.reward0 << "," << c.reward1;
  }
  // The only locked coin skin of the kind is the promised one: nothing is left to draw.
  UnlockAllBut(0, body);
  G().cur_reward = {0, body};
  for (int i = 0; i < 20; ++i) EXPECT_EQ(menu->GetLockedSkin(0), -1);
}

TEST_F(SkinPrizes, WithOneCoinSkinLeftItIsDrawnWhateverTheDrawAndWithNoneLeftNothingIs) {
  G().cur_reward = {3, 5};
  for (int kind = 0; kind < 2; ++kind) {
    const int left = LastCoinSkin(kind);
    ASSERT_GE(left, 0);
    UnlockAllBut(kind, left);
    for (int i = 0; i < 50; ++i) ASSERT_EQ(menu->GetLockedSkin(kind), left) << kind;
    UnlockAllBut(kind, -1);
    for (int i = 0; i < 50; ++i) ASSERT_EQ(menu->GetLockedSkin(kind), -1) << kind;
    // Locked skins that are not sold for coins never stand in.
    for (int id = 0; id < Count(kind); ++id)
      if (Way(kind, id) != SkinUnlockType::coins) G().skins_unlock[size_t(kind)][size_t(id)] = 0;
    EXPECT_EQ(menu->GetLockedSkin(kind), -1) << kind;
  }
  EXPECT_EQ(menu->GetLockedSkin(2), -1);
}

TEST_F(SkinPrizes, ADrawThatMissesFallsBackToTheLowestQualifyingId) {
  G().cur_reward = {2, 100};
  std::set<int> drawn;
  for (int i = 0; i < 400; ++i) {
    const int id = menu->GetLockedSkin(0);
    ASSERT_TRUE(menu->VerifySkinID(0, id)) << id;
    drawn.insert(id);
  }
  int lowest = -1;
  for (int id = 0; id < Count(0) && lowest < 0; ++id)
    if (menu->VerifySkinID(0, id)) lowest = id;
  // Random hits spread over the kind; every miss lands on the lowest id, which is drawn too.
  EXPECT_GT(drawn.size(), 10u);
  EXPECT_TRUE(drawn.count(lowest));
}
