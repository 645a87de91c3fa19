/*
 * Runs the results as a chain of delayed steps. ShowResults settles level, difficulty and stars at
 * once; the steps after it show the panel's parts and schedule one another by names that appear in
 * the header's EZ_OPS list. AddReward starts a coin count, and Counted picks what follows when it
 * ends. GetOffer takes the offer, SkipOffer moves on, and ResultRewards may stop for a gift, a
 * bonus game or an ad before LoadMenu leaves. The steps share result, val_reward and the flags.
 */
#include "run/GameResults.h"

#include <cstdio>
#include <string>

#include "engine/GameObject.h"
#include "engine/Localization.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/anim/Animator.h"
#include "engine/audio/Haptics.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "flow/LevelManager.h"
#include "presentation/AudioManager.h"
#include "presentation/CameraManager.h"
#include "presentation/SkinCatalogue.h"
#include "replay/GhostRunner.h"
#include "replay/ReplayRecorder.h"
#include "run/IngameLogic.h"
#include "run/PanelControls.h"
#include "run/ResultsEvents.h"
#include "run/RewardAnimationHUD.h"
#include "run/UIManager.h"
#include "runner/GamePlayer.h"
#include "runner/MainPlayer.h"
#include "runner/RunnerEvents.h"
#include "services/AdsManager.h"
#include "services/ServiceManager.h"
#include "state/CurrencyManager.h"
#include "state/GameData.h"
#include "state/StaticValues.h"

GameResults* GameResults::Instance = nullptr;

namespace {
constexpr size_t Banner = 0;
constexpr size_t Stars = 1;
constexpr size_t Reward = 2;
constexpr size_t Multiplier = 3;
// The difficulty rises after a run with at most this many hearts lost, up to MaxRaised.
constexpr int HitsForRaise = 1;
constexpr int MaxRaised = 3;
}  // namespace

void GameResults::Awake() {
  world().RegisterSlot(Instance, this);
  world().events.On<BallLanded>(*this, [](GameResults& r, BallLanded&) { r.ShowResults(); });
  img_hearts.clear();
  img_stars.clear();
  // A missing animator still adds a null entry, so an index means the same slot in the animators,
  // images and stored colours.
  for (Animator* a : anim_hearts) img_hearts.push_back(a ? a->gameObject().GetComponent<Image>() : nullptr);
  for (Animator* a : anim_stars) img_stars.push_back(a ? a->gameObject().GetComponent<Image>() : nullptr);
  // The colours are copied here, before ShowResults first overwrites them. Tinting the current
  // colour instead would compound: a 0.5 tint would give 0.25 on the second run.
  const auto faces = [](const std::vector<Image*>& icons, std::vector<Vec4>& out) {
    out.clear();
    for (const Image* i : icons) out.push_back(i ? i->color : Vec4(1.f));
  };
  faces(img_hearts, heartFaces_);
  faces(img_stars, starFaces_);
  if (but_offer) anim_offer = but_offer->gameObject().GetComponent<Animator>();
  if (but_next) anim_next = but_next->gameObject().GetComponent<Animator>();
}

// The bonus is truncated before it is added: a base of 45 with a bonus of 7.9 gives 52.
int GameResults::RewardFor(int coins, int kicks, int bonusLevel) {
  const int base = coins + kicks;
  const float bonus = float(bonusLevel) * StaticValues::CoinRewardIncremental * float(base);
  return base + int(bonus);
}

int GameResults::Multiplied(float multiply, int reward) { return int(multiply * float(reward)); }

void GameResults::ShowResults() {
  // The flags outlive a run, so a new sequence clears them first. A leftover isOffer would make
  // Counted stop after the first count.
  isRewardGiftShown = isReadyToNext = isOffer = isRewardMul = false;
  cur_reward = 0;
  if (img_reward_highlight) img_reward_highlight->SetActive(false);
  UIManager::HideUI(UIManager::id::IngamePerfect);
  // The run's hearts, keys and fire points would lie under the panel; its hearts show as stars.
  UIManager::HideUI(UIManager::id::IngameHUD);
  if (GamePlayer* p = MainPlayer::player()) p->SetRestorePosition(Vec3(0.f));
  const IngameLogic& run = *IngameLogic::Instance;
  GameData& g = *GameData::data;
  result = run.FinishResult;
  World& w = world();
  if (result) {
    if (text_result) text_result->SetText(w.localization().Get("Touchdown"));
    // Read before NextLevel moves the level counters on. A fail leaves the old value, which is
    // used only on the paths of a won run.
    is5xReward = g.ChaseMode;
    NextLevel();
  } else {
    if (AudioManager::Instance) AudioManager::Instance->PlayFailed();
    w.haptics().Pulse(HapticPulse::Failure);
    if (LevelManager::Instance) LevelManager::Instance->ResetLoadedLevelID();
    if (text_result) text_result->SetText(w.localization().Get("Kicked"));
  }
  if (text_reward) text_reward->SetText("0<sprite=0>");
  if (CameraManager::Instance) CameraManager::Instance->Impulse(1);
  // Kept from before the raise so that the trace can show both values. With 1 hit a difficulty of
  // 2 becomes 3 and 3 stays; 2 hits leave it alone.
  difficultyBefore_ = g.difficulty;
  if (!g.difficultyFixed && run.hit_count <= HitsForRaise && g.difficulty < MaxRaised) ++g.difficulty;
  // With 3 slots and 2 hearts left, slots 0 and 1 take colour 0 and slot 2 takes colour 1. A
  // slot's heart and star share the tint, so the count still reads right after the flip.
  for (size_t i = 0; i < anim_hearts.size(); ++i) {
    panel::Play(anim_hearts, i, "stay");
    panel::Play(anim_stars, i, "off");
    const Vec4& color = SkinCatalogue::Instance->color_skin_icons[int(i) < run.heart_count ? 0 : 1];
    if (i < img_hearts.size() && img_hearts[i]) img_hearts[i]->color = heartFaces_[i] * color;
    if (i < img_stars.size() && img_stars[i]) img_stars[i]->color = starFaces_[i] * color;
  }
  g.stars += run.heart_count;
  Invoke("FinishDelay", 0.f);
}

// Also called by ActivateOffer when a failed level is skipped. It must run at most once per
// sequence, as a second call would advance one more level.
void GameResults::NextLevel() {
  if (AudioManager* audio = AudioManager::Instance) {
    audio->PlaySuccess();
    audio->PlayWinVoice();
  }
  world().haptics().Pulse(HapticPulse::Success);
  GameData& g = *GameData::data;
  ++g.cur_lvl_number;
  ++g.cur_season_lvl_id;
  if (g.cur_season_lvl_id >= StaticValues::SeasonLevelMax) {
    g.NewCountry = true;
    g.seasons_done[size_t(g.cur_season_id)] = true;
    // prev_seasons is used as a ring: once its last slot is written the index returns to 0, and
    // the next finished season overwrites that slot.
    g.prev_seasons[size_t(g.prev_season_index)] = g.cur_season_id;
    if (++g.prev_season_index >= StaticValues::PrevSeasonMax) g.prev_season_index = 0;
  }
  ::Trace& trace = world().trace;
  if (trace.enabled()) trace.Begin("level_advanced", world().time.time).Int("level", StaticValues::GetCurLvlID()).End();
}

void GameResults::FinishDelay() {
  if (AudioManager::Instance) AudioManager::Instance->PlayWhoosh();
  UIManager::ShowUI(UIManager::id::GameResults);
  UIManager::ShowUI(UIManager::id::GameCurrency);
  for (size_t i = 0; i < anims.size(); ++i) panel::Play(anims, i, "off");
  panel::SetButton(but_offer, anim_offer, false);
  panel::SetButton(but_next, anim_next, false);
  Invoke("ShowAnimFinish", PanelDelay);
}

void GameResults::ShowAnimFinish() {
  if (AudioManager::Instance) AudioManager::Instance->PlayWhoosh();
  panel::Play(anims, Banner, "show");
  Invoke("ShowAnimStars", StarsDelay);
}

void GameResults::ShowAnimStars() {
  starsID = 0;
  panel::Play(anims, Stars, "show");
  Invoke("ShowAnimStarsGo", StarStep);
}

void GameResults::ShowAnimStarsGo() {
  // The step schedules itself until the slots run out: with 3 slots the fourth call shows no star
  // and leads on to the reward.
  if (size_t(starsID) >= anim_hearts.size()) {
    Invoke("ShowAnimReward", RewardDelay);
    return;
  }
  world().haptics().Pulse(HapticPulse::MediumImpact);
  if (AudioManager::Instance) AudioManager::Instance->PlayShowRateUs();
  const size_t i = size_t(starsID);
  panel::Play(anim_hearts, i, "hide2");
  panel::Play(anim_stars, i, "show2");
  ++starsID;
  Invoke("ShowAnimStarsGo", StarStep);
}

void GameResults::ShowAnimReward() {
  panel::Play(anims, Reward, "show");
  const IngameLogic& run = *IngameLogic::Instance;
  val_reward = RewardFor(run.coins_count, run.kicks_count, GameData::data->lvls[2]);
  if (RewardAnimationHUD* fly = RewardAnimationHUD::Instance; fly && trans_reward)
    fly->ShowRewardCoins(val_reward, fly->PlaceOf(*trans_reward));
  AddReward(val_reward);
}

// The whole count goes to the wallet at once; only the number on screen climbs. The step is a
// tenth, rounded down, or 1 for small counts: 57 climbs by 5 and takes 12 ticks, the last cut from
// 60 to 57. val_reward must already hold the new total, because AddRewardGo stops there.
void GameResults::AddReward(int count) {
  if (CurrencyManager::Instance) CurrencyManager::Instance->AddCoins(count);
  add_reward = count >= 10 || count <= -10 ? count / 10 : 1;
  CancelInvoke("AddRewardGo");
  InvokeRepeating("AddRewardGo", CountFirst, CountStep);
}

void GameResults::AddRewardGo() {
  cur_reward += add_reward;
  const bool done = cur_reward >= val_reward;
  if (done) cur_reward = val_reward;
  if (text_reward) {
    char text[32];
    std::snprintf(text, sizeof text, "%d<sprite=0>", cur_reward);
    text_reward->SetText(text);
  }
  if (!done) return;
  CancelInvoke("AddRewardGo");
  Counted();
}

// After a win the first count leads to the multiplier and the second to the offer; after a fail
// the first leads straight to the offer. The count that pays an accepted offer must lead nowhere,
// or the offer would come up again.
void GameResults::Counted() {
  if (isOffer) return;
  Invoke(result && !isRewardMul ? "ShowAnimRewardMul" : "ShowAnimOffer", CountedDelay);
}

void GameResults::ShowAnimRewardMul() {
  isRewardMul = true;
  panel::Play(anims, Reward, "left");
  panel::Play(anims, Multiplier, "show");
  const float multiply = GameData::data->RewardMultiply;
  if (text_reward_mul) {
    char text[32];
    std::snprintf(text, sizeof text, "%.7gx", double(multiply));
    text_reward_mul->SetText(text);
  }
  const int old = val_reward;
  // Never below what was already paid: the counter must end on the wallet's gain.
  const int raised = Multiplied(multiply, val_reward);
  val_reward = raised > old ? raised : old;
  // Only the gain is paid, as the rest is already in the wallet: 57 at 2.5 becomes 142 and adds
  // 85. With no gain the count is 0, yet one tick still runs and reaches Counted, which keeps the
  // chain going.
  AddReward(val_reward - old);
}

void GameResults::ShowAnimOffer() {
  if (AudioManager::Instance) AudioManager::Instance->PlayWhoosh();
  const Localization& loc = world().localization();
  std::string offer = "<sprite=2>";
  const char* placement = nullptr;
  if (result) {
    cur_offer = OfferType::get_double;
    const char* term = "reward_2x";
    offer_reward = val_reward;
    // A chase win with a reward of 100 offers 400 and ends at 500, hence the five-fold term; a
    // plain win offers 100 and ends at 200.
    if (is5xReward) {
      offer_reward = ChaseOfferFactor * val_reward;
      if (img_reward_highlight) img_reward_highlight->SetActive(true);
      term = "reward_5x";
    }
    offer += loc.Get(term);
    offer += " +" + std::to_string(offer_reward) + "<sprite=0>";
    placement = DoublePlacement;
  } else {
    cur_offer = OfferType::loose;
    offer += loc.Get("reward_skip_lvl");
    placement = SkipLevelPlacement;
  }
  if (text_offer) text_offer->SetText(offer);
  if (text_offer_skip) text_offer_skip->SetText(loc.Get("reward_skip_no"));
  if (AdsManager::Instance) AdsManager::Instance->ButtonShown(placement);
  panel::SetButton(but_offer, anim_offer, true);
  Invoke("ShowAnimOfferSkip", SkipDelay);
  TraceResults();
  if (ReplayRecorder* r = ReplayRecorder::Instance; r && IngameLogic::Instance)
    r->RunSettled(result, IngameLogic::Instance->heart_count, IngameLogic::Instance->coins_count);
  if (GhostRunner* ghost = GhostRunner::Instance) ghost->RunSettled();
}

void GameResults::TraceResults() const {
  ::Trace& trace = world().trace;
  if (!trace.enabled()) return;
  const GameData& g = *GameData::data;
  trace.Begin("results", world().time.time)
      .Bool("won", result)
      .Int("stars", IngameLogic::Instance->heart_count)
      .Int("reward", val_reward)
      .Num("multiply", result ? double(g.RewardMultiply) : 1.0)
      .Int("difficulty_before", difficultyBefore_)
      .Int("difficulty", g.difficulty)
      .End();
}

void GameResults::ShowAnimOfferSkip() {
  if (AudioManager::Instance) AudioManager::Instance->PlayWhoosh();
  panel::SetButton(but_next, anim_next, true);
  isReadyToNext = true;
}

// The button is switched off before the ad is requested, so a second tap cannot ask twice. It
// returns when no ad starts or when OfferClosed hears that the video was not watched. The callback
// holds this, so the component has to outlive the ad.
void GameResults::GetOffer() {
  if (AudioManager::Instance) AudioManager::Instance->PlayUI(0);
  panel::SetButton(but_offer, anim_offer, false);
  const char* placement = cur_offer == OfferType::loose ? SkipLevelPlacement : DoublePlacement;
  AdsManager* ads = AdsManager::Instance;
  const bool asked = ads && ads->ShowRewarded(placement, [this](bool watched) { OfferClosed(watched); });
  if (!asked) panel::SetButton(but_offer, anim_offer, true);
}

void GameResults::OfferClosed(bool watched) {
  ::Trace& trace = world().trace;
  if (trace.enabled())
    trace.Begin("offer", world().time.time)
        .Str("placement", cur_offer == OfferType::loose ? SkipLevelPlacement : DoublePlacement)
        .Bool("watched", watched)
        .End();
  if (watched) ActivateOffer();
  else panel::SetButton(but_offer, anim_offer, true);
}

void GameResults::ActivateOffer() {
  isOffer = true;
  if (cur_offer == OfferType::loose) {
    // result stays false for a skipped level, so ResultRewards raises no gift and LoadMenu still
    // reports the run as failed.
    NextLevel();
  } else {
    val_reward += offer_reward;
    AddReward(offer_reward);
    if (is5xReward && img_reward_highlight) img_reward_highlight->SetActive(false);
  }
  if (text_offer_skip) text_offer_skip->SetText(world().localization().Get("Continue"));
  // If the offer is taken within SkipDelay, the pending step is dropped and run now. Left alone,
  // it could set isReadyToNext again after SkipOffer had cleared it.
  CancelInvoke("ShowAnimOfferSkip");
  ShowAnimOfferSkip();
}

void GameResults::SkipOffer() {
  if (!isReadyToNext) return;
  // One move on per sequence: a second tap while the panel goes must not leave twice.
  isReadyToNext = false;
  if (AudioManager::Instance) AudioManager::Instance->PlayUI(0);
  UIManager::HideUI(UIManager::id::GameResults);
  UIManager::HideUI(UIManager::id::IngameHUD);
  UIManager::HideUI(UIManager::id::GameHUD);
  ResultRewards();
}

// The reward gift (after a win) and the bonus chest game (three keys held) come first and call
// back here when they close.
void GameResults::ResultRewards() {
  if (result && !isRewardGiftShown) {
    // Set before the event is raised, so that the gift's call back into this method passes it by;
    // taken back when no gift was shown.
    isRewardGiftShown = true;
    if (world().events.Raise(RewardGiftOffered{}).shown) return;
    isRewardGiftShown = false;
  }
  // No flag guards the bonus game. When it calls back, the event is raised again and has to answer
  // not shown before the ad can follow.
  if (world().events.Raise(BonusGameOffered{}).shown) return;
  AdsManager* ads = AdsManager::Instance;
  const bool shown = ads && ads->ShowInterstitial([this] { LoadMenuAfterWait(); });
  ::Trace& trace = world().trace;
  if (trace.enabled()) trace.Begin("interstitial", world().time.time).Bool("shown", shown).End();
  if (shown) return;
  Log::Info("Interstitial AD is not available");
  LoadMenuAfterWait();
}

void GameResults::LoadMenuAfterWait() {
  UIManager::ShowUI(UIManager::id::Waiting);
  Invoke("LoadMenu", MenuDelay);
}

void GameResults::LoadMenu() {
  world().events.Raise(BackToMenu{});
  if (ServiceManager* services = ServiceManager::Instance) {
    const IngameLogic* run = IngameLogic::Instance;
    // A win reports the hits taken, a fail the checkpoints, and without an IngameLogic the figure
    // is 0.
    services->GameFinish(result, run ? (result ? run->hit_count : run->checkpoints) : 0);
  }
}
