/*
 * Computes the player's rank from the total stars and, when it has risen, puts a reward screen
 * before the menu. PrepareRank either goes straight to the menu's ShowDone or shows the screen, in
 * which case GetReward makes that call after the button. Both paths must reach ShowDone, or the
 * menu never appears.
 */
#include "meta/NewRankLogic.h"

#include <iterator>

#include "engine/Localization.h"
#include "engine/World.h"
#include "engine/audio/Haptics.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "meta/MainMenu.h"
#include "meta/NewCountryLogic.h"
#include "meta/SkinsMenu.h"
#include "runner/GamePlayer.h"
#include "runner/MainPlayer.h"
#include "presentation/AudioManager.h"
#include "run/UIManager.h"
#include "state/GameData.h"
#include "state/StaticValues.h"

NewRankLogic* NewRankLogic::Instance = nullptr;

void NewRankLogic::Awake() { world().RegisterSlot(Instance, this); }

// Each range is the cost of one rank and is subtracted in turn. With ranges 0, 10 and 20, a total
// of 25 leaves 15 after rank 1, too few for 20, so the result is rank 1 with 15 remaining.
int NewRankLogic::RankOf(int stars, int& remaining) {
  remaining = stars;
  int rank = 0;
  for (size_t i = 0; i < std::size(StaticValues::rank_ranges); ++i) {
    if (remaining < StaticValues::rank_ranges[i]) break;
    rank = int(i);
    remaining -= StaticValues::rank_ranges[i];
  }
  return rank;
}

void NewRankLogic::PrepareRank() {
  GameData& g = *GameData::data;
  int remaining = 0;
  const int rank = RankOf(g.stars, remaining);
  // Updated even when the rank stays the same, because the menu's rank label shows it.
  g.RankStars = remaining;
  // The saved rank never goes down.
  if (rank > g.cur_rank) {
    g.cur_rank = rank;
    ShowNewRank();
  } else {
    MainMenu::Instance->ShowDone();
  }
}

void NewRankLogic::ShowNewRank() {
  if (AudioManager::Instance) AudioManager::Instance->PlayWinVoice();
  UIManager::ShowUI(UIManager::id::NewRank, false);
  NewCountryLogic::CameraToMenu();
  const SkinSprs& balls = SkinsMenu::Instance->SkinSprites[1];
  const size_t rank = size_t(GameData::data->cur_rank);
  // A rank without a matching ball sprite leaves the gift picture as it was.
  if (img_gift && rank < balls.spr.size()) balls.spr[rank].ApplyTo(*img_gift);
  loc_string = "rank_" + std::to_string(GameData::data->cur_rank);
  const Localization& loc = world().localization();
  std::string label(loc.Get("new_rank"));
  label += loc.Get(loc_string);
  if (text_rank) text_rank->SetText(label);
}

void NewRankLogic::GetReward() {
  if (AudioManager::Instance) AudioManager::Instance->PlayWinVoice();
  UIManager::HideUI(UIManager::id::NewRank, false);
  world().haptics().Pulse(HapticPulse::Success);
  if (AudioManager::Instance) AudioManager::Instance->PlayUI(0);
  GameData& g = *GameData::data;
  // Row 1 holds the ball skins. The unlock and selection are set before ShowDone, whose save then
  // includes them.
  g.skins_unlock[1][size_t(g.cur_rank)] = 1;
  g.cur_skin[1] = g.cur_rank;
  // The menu runner shows the new ball.
  if (GamePlayer* p = MainPlayer::player()) p->InsertPlayer(-1, -1, false, false);
  MainMenu::Instance->ShowDone();
}
