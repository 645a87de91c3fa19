/*
 * Builds the skin screen's data when it wakes and picks random prize skins from it. Awake
 * registers the object under both static instances, fills the catalogue, then collects the cases
 * of the two grids. The prize methods read those lists together with the saved unlocks and pending
 * reward in GameData, so they find nothing to offer until Awake has run.
 */
#include "meta/SkinsMenu.h"

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRect.h"
#include "meta/SkinCase.h"
#include "run/UIManager.h"
#include "state/GameData.h"

SkinsMenu* SkinsMenu::Instance = nullptr;

namespace {

void Cases(GameObject* grid, int kind, std::vector<SkinCase*>& out) {
  out.clear();
  if (grid) grid->GetComponentsInChildren(out, true);
  // A case's index in the collected list becomes its skin id, so reordering the grid renumbers the
  // skins against the saved unlocks.
  for (size_t id = 0; id < out.size(); ++id) out[id]->Prepare(kind, int(id));
}

}  // namespace

void SkinsMenu::Awake() {
  world().RegisterSlot(Instance, this);
  world().RegisterSlot(SkinCatalogue::Instance, static_cast<SkinCatalogue*>(this));
  FillCatalogue();
  for (size_t i = 0; i < rect_no_coins.size(); ++i) {
    if (!rect_no_coins[i]) continue;
    anim_no_coins[i] = rect_no_coins[i]->gameObject().GetComponentInChildren<Animator>(true);
    text_no_coins[i] = rect_no_coins[i]->gameObject().GetComponentInChildren<Text>(true);
  }
  Cases(obj_skin_body, 0, skinCase[0]);
  Cases(obj_skin_ball, 1, skinCase[1]);
  for (size_t i = 0; i < anim_types.size(); ++i)
    if (anim_types[i]) img_but_types[i] = anim_types[i]->gameObject().GetComponent<Image>();
  active_case[0] = -1;
  if (obj_skin_body) scroll_body = obj_skin_body->GetComponentInParent<ScrollView>();
  if (obj_skin_ball) scroll_ball = obj_skin_ball->GetComponentInParent<ScrollView>();
  UIManager::HideUI(UIManager::id::SkinBody, true);
  UIManager::HideUI(UIManager::id::SkinBall, true);
}

// True when the pair is not the pending reward. A reward kind other than 0 or 1 is no skin, so
// every pair then passes.
bool SkinsMenu::IsItRewardSkin(int type, int id) const {
  const std::array<int, 2>& reward = GameData::data->cur_reward;
  return !((reward[0] == 0 || reward[0] == 1) && reward[0] == type && reward[1] == id);
}

bool SkinsMenu::VerifySkinID(int type, int id) const {
  // The range check has to come first, because both lists below are indexed without one.
  if (type < 0 || type >= GameData::SkinKinds || id < 0 || id >= int(skinCase[size_t(type)].size())) return false;
  return GameData::data->skins_unlock[size_t(type)][size_t(id)] == 0 &&
         skinCase[size_t(type)][size_t(id)]->type_unlock == SkinUnlockType::coins && IsItRewardSkin(type, id);
}

int SkinsMenu::GetLockedSkin(int skinType) {
  if (skinType < 0 || skinType >= GameData::SkinKinds) return -1;
  const int count = int(skinCase[size_t(skinType)].size());
  const int id = world().random.Range(0, count);
  if (VerifySkinID(skinType, id)) return id;
  // After one failed draw the scan starts at 0. For balls, a draw of 8 (a video skin) fails and 9
  // is returned if it still qualifies.
  for (int i = 0; i < count; ++i)
    if (VerifySkinID(skinType, i)) return i;
  return -1;
}
