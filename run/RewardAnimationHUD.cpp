/*
 * Splits a win over pooled icons and keeps the counter's figure in step with their landings. Burst
 * lands the icons it is about to reuse, gives each a share and launches it; each icon later calls
 * Landed, which adds its share to the figure. The number of icons in the air, kept per kind,
 * decides when the figure is read afresh from the wallet and when the counter is switched off.
 */
#include "run/RewardAnimationHUD.h"

#include <cstdio>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRect.h"
#include "run/RewardAnimationIcon.h"
#include "run/UIManager.h"
#include "state/GameData.h"

RewardAnimationHUD* RewardAnimationHUD::Instance = nullptr;

void RewardAnimationHUD::Awake() {
  world().RegisterSlot(Instance, this);
  for (GameObject* counter : counters)
    if (counter) counter->SetActive(false);
}

// The layer must stay laid out at full size for PlaceOf; the icons hide themselves.
void RewardAnimationHUD::Start() { UIManager::ShowUI(UIManager::id::RewardAnimationHUD); }

void RewardAnimationHUD::ShowRewardCoins(int count, const Vec3& pos) { Burst(Coins, reward_coins, count, pos); }

void RewardAnimationHUD::ShowRewardGems(int count, const Vec3& pos) { Burst(Gems, reward_gems, count, pos); }

void RewardAnimationHUD::Burst(int kind, std::vector<RewardAnimationIcon*>& pool, int count, const Vec3& pos) {
  // No more icons than units, so each share is at least 1. An icon carrying 0 would never report
  // its landing, and the count in the air would not get back to 0.
  const int n = count < int(pool.size()) ? count : int(pool.size());
  if (n <= 0) return;
  const size_t k = size_t(kind);
  // Icons taken over mid-flight land what they carry first, so no share is lost.
  for (int i = 0; i < n; ++i) pool[size_t(i)]->Land();
  // With icons still flying the running figure goes on, as their shares are yet to be added.
  if (flying[k] == 0) shown[k] = Balance(kind);
  ShowCounter(kind);
  // Without a counter the icons just scatter around the burst point.
  const Vec3 aim = counters[k] ? PlaceOf(counters[k]->transform) : pos;
  for (int i = 0; i < n; ++i) {
    // For example, 23 over 10 icons gives the first three 3 each and the other seven 2 each.
    RewardAnimationIcon& icon = *pool[size_t(i)];
    // The amount in n near-equal shares, the larger ones first.
    icon.amount = count / n + (i < count % n ? 1 : 0);
    ++flying[k];
    icon.SetInitPos(pos);
    icon.StartAnimation(aim);
  }
}

// Takes the element's origin into UI space and from there into the layer. If either rectangle is
// missing or the conversion fails, the element's own local position is the fallback.
Vec3 RewardAnimationHUD::PlaceOf(const Transform& element) const {
  const UIRect* from = element.gameObject().GetComponent<UIRect>();
  if (!from || !layer) return element.localPosition();
  const Vec4 ui = from->localToUI() * Vec4(0.f, 0.f, 0.f, 1.f);
  Vec2 local(0.f);
  if (!layer->UIToLocal(Vec2(ui.x, ui.y), local)) return element.localPosition();
  return Vec3(local, 0.f);
}

void RewardAnimationHUD::Landed(int kind, int amount) {
  const size_t k = size_t(kind);
  shown[k] += amount;
  if (--flying[k] <= 0) {
    flying[k] = 0;
    shown[k] = Balance(kind);
  }
  ShowCounter(kind);
  if (flying[k] == 0 && counters[k]) counters[k]->SetActive(false);
}

void RewardAnimationHUD::ShowCounter(int kind) {
  const size_t k = size_t(kind);
  if (counters[k]) counters[k]->SetActive(true);
  if (!text_counters[k]) return;
  char text[32];
  // The kind doubles as the sprite number: 120 gems read "120<sprite=1>".
  std::snprintf(text, sizeof text, "%d<sprite=%d>", shown[k], kind);
  text_counters[k]->SetText(text);
}

int RewardAnimationHUD::Balance(int kind) const {
  const GameData& g = *GameData::data;
  return kind == Coins ? g.coins : g.gems;
}
