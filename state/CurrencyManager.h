// The only way coins and gems change. A change reaches GameData at once; the HUD counters
// (GameHUD) run to the new balance in steps on the scheduler: every updateHUD seconds (scaled time),
// the displayed value moves by updateHUD x amount (truncated, at least 1), so any amount of
// 20 or more arrives in about 20 ticks. A new change restarts the run from the balance of
// that moment; a run always ends by showing the true balance.
#pragma once

#include "engine/Component.h"

class CurrencyManager : public Component {
 public:
  static CurrencyManager* Instance;

  int coins_cur = 0, coins_end = 0, coins_change = 0;
  int gems_cur = 0, gems_end = 0, gems_change = 0;
  float updateHUD = 0.05f;

  void Awake() override;

  // `count` is a positive amount; callers check affordability before deducting.
  void AddCoins(int count);
  void DeductCoins(int count);
  void AddGems(int count);
  void DeductGems(int count);
  // The `bought` trace event a buyer writes before deducting the price: what it buys (`item`,
  // `id`), `price` and `currency` ("coins", "gems"), so every spend names its purchase.
  void TraceBought(const char* item, int id, int price, const char* currency) const;

  // The display ticks, run by name on the scheduler.
  void AddCoinsHUD();
  void DeductCoinsHUD();
  void AddGemsHUD();
  void DeductGemsHUD();

  EZ_OPS(CurrencyManager, EZ_OP(AddCoinsHUD), EZ_OP(DeductCoinsHUD), EZ_OP(AddGemsHUD), EZ_OP(DeductGemsHUD))

 private:
  int Step(int count) const;
  // The `wallet` trace event: the two changes, then the two balances after them.
  void TraceWallet(int coins, int gems) const;
  void StartRun(const char* op);
};
