/*
 * Applies coin and gem changes to GameData at once and lets the HUD count towards the new balance.
 * Each change notes the old balance, the target and the step, starts a repeating display tick by
 * name, then updates GameData and writes the trace. The ticks only move the displayed values and
 * raise WalletCount events; they never touch the balance. Adding and deducting share one set of
 * counters per currency.
 */
#include "state/CurrencyManager.h"

#include "engine/World.h"
#include "state/GameData.h"
#include "state/WalletEvents.h"

CurrencyManager* CurrencyManager::Instance = nullptr;

namespace {
constexpr int SoundEarned = 0, SoundSpent = 1;
}

void CurrencyManager::Awake() { world().RegisterSlot(Instance, this); }

void CurrencyManager::TraceWallet(int coins, int gems) const {
  ::Trace& trace = world().trace;
  if (!trace.enabled() || (coins == 0 && gems == 0)) return;
  // The totals are read here, so callers change GameData first and trace afterwards.
  const GameData& g = *GameData::data;
  trace.Begin("wallet", world().time.time)
      .Int("coins", coins)
      .Int("gems", gems)
      .Int("coins_total", g.coins)
      .Int("gems_total", g.gems)
      .End();
}

void CurrencyManager::TraceBought(const char* item, int id, int price, const char* currency) const {
  ::Trace& trace = world().trace;
  if (!trace.enabled()) return;
  trace.Begin("bought", world().time.time)
      .Str("item", item)
      .Int("id", id)
      .Int("price", price)
      .Str("currency", currency)
      .End();
}

int CurrencyManager::Step(int count) const {
  const int step = int(updateHUD * float(count));
  // A step of 0 would never reach the target and the tick would repeat forever. An amount of 250
  // gives 12.5, cut to 12, and 21 ticks; 10 gives 0.5, raised to 1, and 10 ticks.
  return step == 0 ? 1 : step;
}

void CurrencyManager::StartRun(const char* op) {
  // Without this, a second change of the same kind would leave two repeats moving one counter at
  // double speed.
  CancelInvoke(op);
  InvokeRepeating(op, 0.f, updateHUD);
}

void CurrencyManager::AddCoins(int count) {
  // A single coin raises no sound here, unlike a single gem in AddGems.
  if (count > 1) world().events.Raise(WalletSound{WalletCurrency::Coins, SoundEarned});
  // Read before the balance is changed below; read afterwards, it would put the target one whole
  // amount too far.
  coins_cur = GameData::data->coins;
  coins_end = coins_cur + count;
  coins_change = Step(count);
  StartRun("AddCoinsHUD");
  GameData::data->coins += count;
  TraceWallet(count, 0);
}

void CurrencyManager::DeductCoins(int count) {
  world().events.Raise(WalletSound{WalletCurrency::Coins, SoundSpent});
  coins_cur = GameData::data->coins;
  coins_end = coins_cur - count;
  coins_change = Step(count);
  StartRun("DeductCoinsHUD");
  GameData::data->coins -= count;
  // Negated so that the trace shows spending as a negative change.
  TraceWallet(-count, 0);
}

void CurrencyManager::AddGems(int count) {
  world().events.Raise(WalletSound{WalletCurrency::Gems, SoundEarned});
  gems_cur = GameData::data->gems;
  gems_end = gems_cur + count;
  gems_change = Step(count);
  StartRun("AddGemsHUD");
  GameData::data->gems += count;
  TraceWallet(0, count);
}

void CurrencyManager::DeductGems(int count) {
  world().events.Raise(WalletSound{WalletCurrency::Gems, SoundSpent});
  gems_cur = GameData::data->gems;
  gems_end = gems_cur - count;
  gems_change = Step(count);
  StartRun("DeductGemsHUD");
  GameData::data->gems -= count;
  TraceWallet(0, -count);
}

// While the run goes the counter shows the running value; at the end, the true balance.
void CurrencyManager::AddCoinsHUD() {
  coins_cur += coins_change;
  // The last step may overshoot: from 0 to 250 in steps of 12 the 21st tick reaches 252, so the
  // final event asks for the balance instead of sending coins_cur.
  if (coins_cur < coins_end) {
    world().events.Raise(WalletCount{WalletCurrency::Coins, false, coins_cur});
    return;
  }
  // The true flag ends the run; the 0 beside it is not an amount to show.
  world().events.Raise(WalletCount{WalletCurrency::Coins, true, 0});
  // The name must match the one given to StartRun, or the tick goes on repeating.
  CancelInvoke("AddCoinsHUD");
}

void CurrencyManager::DeductCoinsHUD() {
  coins_cur -= coins_change;
  // Mirrors the adding run: from 300 down to 50 in steps of 12, the 20th tick shows 60 and the
  // 21st, at 48, ends the run.
  if (coins_cur > coins_end) {
    world().events.Raise(WalletCount{WalletCurrency::Coins, false, coins_cur});
    return;
  }
  world().events.Raise(WalletCount{WalletCurrency::Coins, true, 0});
  CancelInvoke("DeductCoinsHUD");
}

void CurrencyManager::AddGemsHUD() {
  gems_cur += gems_change;
  if (gems_cur < gems_end) {
    world().events.Raise(WalletCount{WalletCurrency::Gems, false, gems_cur});
    return;
  }
  world().events.Raise(WalletCount{WalletCurrency::Gems, true, 0});
  CancelInvoke("AddGemsHUD");
}

void CurrencyManager::DeductGemsHUD() {
  gems_cur -= gems_change;
  if (gems_cur > gems_end) {
    world().events.Raise(WalletCount{WalletCurrency::Gems, false, gems_cur});
    return;
  }
  world().events.Raise(WalletCount{WalletCurrency::Gems, true, 0});
  CancelInvoke("DeductGemsHUD");
}
