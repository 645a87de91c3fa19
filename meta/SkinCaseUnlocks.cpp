#include "meta/SkinCaseUnlocks.h"

#include "meta/MainMenu.h"
#include "runner/SkinModels.h"

namespace {

static_assert(SkinCaseUnlocks::BodyCases == SkinModels::BodyCount, "a case per body model");
static_assert(SkinCaseUnlocks::BallCases == SkinModels::BallCount, "a case per ball model");

// Coins 500, 750, 1000, ... by the n-th coin skin; gems 20, 30, 40, ... capped at 100.
SkinCaseUnlock ByPosition(int id, bool classic) {
  if (classic) return {SkinUnlockType::gems, 60 + 5 * (id % 8)};
  if (id % 4 == 0) return {SkinUnlockType::ads, 0};
  if (id % 5 == 0) {
    const int gems = 10 + 10 * (id / 5);
    return {SkinUnlockType::gems, gems > 100 ? 100 : gems};
  }
  return {SkinUnlockType::coins, 250 + 250 * id};
}

}  // namespace

namespace SkinCaseUnlocks {

int Count(int kind) { return kind == 0 ? BodyCases : BallCases; }

SkinCaseUnlock For(int kind, int id) {
  // The starting skins are unlocked in every new game; their way is never shown.
  if (id == 0) return {SkinUnlockType::coins, 0};
  if (kind == 0) return ByPosition(id, id >= SkinModels::ClassicFirst);
  if (id <= RankBalls) return {SkinUnlockType::lvl, id};
  if (id == MainMenu::HalloweenBallSkin) return {SkinUnlockType::ads, 0};
  return ByPosition(id, false);
}

}  // namespace SkinCaseUnlocks
