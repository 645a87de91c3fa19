/*
 * Runs the knock-down panel as a chain of delayed, named steps. ShowFailStars branches on the
 * hearts left: straight to GoReset, or to the offer and then its skip button. A watched video
 * refills the hearts and joins the same GoReset, while a skip hands over to GameResults.
 * isReadyToNext guards the skip, and heartID carries the refill animation from one repeat to the
 * next.
 */
#include "run/IngameFail.h"

#include "engine/GameObject.h"
#include "engine/Localization.h"
#include "engine/World.h"
#include "engine/anim/Animator.h"
#include "engine/audio/Haptics.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "flow/LevelManager.h"
#include "presentation/AudioManager.h"
#include "presentation/CameraManager.h"
#include "run/GameResults.h"
#include "run/IngameLogic.h"
#include "run/PanelControls.h"
#include "run/UIManager.h"
#include "runner/ControlManager.h"
#include "runner/GamePlayer.h"
#include "runner/MainPlayer.h"
#include "services/AdsManager.h"
#include "state/GameData.h"
#include "state/StaticValues.h"

IngameFail* IngameFail::Instance = nullptr;

namespace {
// Indices into anims. The refill's hearts follow the banner at 2 to 4, so LastHeart is where
// AnimHeart stops.
constexpr size_t Message = 0;
constexpr size_t Refill = 1;
constexpr int LastHeart = 4;
}  // namespace

void IngameFail::Awake() {
  world().RegisterSlot(Instance, this);
  if (but_offer) anim_offer = but_offer->gameObject().GetComponent<Animator>();
  if (but_skip) {
    anim_skip = but_skip->gameObject().GetComponent<Animator>();
    text_offer_skip = but_skip->gameObject().GetComponentInChildren<Text>(true);
  }
}

void IngameFail::ShowFailStars() {
  UIManager::ShowUI(UIManager::id::IngameStars, true);
  isReadyToNext = false;
  panel::SetButton(but_offer, anim_offer, false);
  panel::SetButton(but_skip, anim_skip, false);
  panel::Play(anims, Message, "show");
  // Starts at the banner, so a refill shown earlier is cleared and only the message is seen.
  for (size_t i = Refill; i < anims.size(); ++i) panel::Play(anims, i, "off");
  // A missing IngameLogic counts as no hearts and leads to the offer, not to a restart.
  const bool noHearts = !IngameLogic::Instance || IngameLogic::Instance->heart_count <= 0;
  Invoke(noHearts ? "ShowFailOffer" : "GoReset", MessageTime);
  if (text_kicked_stat) text_kicked_stat->SetText(world().localization().Get(noHearts ? "kicked_no_stars" : "kicked_ouch"));
}

void IngameFail::ShowFailOffer() {
  if (AudioManager::Instance) AudioManager::Instance->PlayWhoosh();
  if (AdsManager::Instance) AdsManager::Instance->ButtonShown(OfferPlacement);
  panel::SetButton(but_offer, anim_offer, true);
  Invoke("ShowFailOfferSkip", SkipDelay);
  ::Trace& trace = world().trace;
  if (trace.enabled()) trace.Begin("retry_offered", world().time.time).End();
}

void IngameFail::ShowFailOfferSkip() {
  if (AudioManager::Instance) AudioManager::Instance->PlayWhoosh();
  panel::SetButton(but_skip, anim_skip, true);
  // SkipOffer returns at once until this is set, 0.3 s after the offer appeared.
  isReadyToNext = true;
  if (text_offer_skip) text_offer_skip->SetText(world().localization().Get("reward_skip_no"));
}

void IngameFail::GetOffer() {
  if (AudioManager::Instance) AudioManager::Instance->PlayUI(0);
  // Disabled before asking, so a second tap cannot request another video meanwhile. It comes back
  // when the request is refused or the video closes unwatched.
  panel::SetButton(but_offer, anim_offer, false);
  AdsManager* ads = AdsManager::Instance;
  const bool asked = ads && ads->ShowRewarded(OfferPlacement, [this](bool watched) { OfferClosed(watched); });
  if (!asked) panel::SetButton(but_offer, anim_offer, true);
}

void IngameFail::OfferClosed(bool watched) {
  ::Trace& trace = world().trace;
  if (trace.enabled()) trace.Begin("retry", world().time.time).Bool("watched", watched).End();
  if (watched) ActivateOffer();
  else panel::SetButton(but_offer, anim_offer, true);
}

void IngameFail::ActivateOffer() {
  if (AudioManager::Instance) AudioManager::Instance->PlaySuccess();
  // Refilled before GoReset runs, because its UpdateHealth paints the icons from this count.
  if (IngameLogic::Instance) IngameLogic::Instance->heart_count = StaticValues::PlayerMaxHeartCount;
  panel::Play(anims, Message, "hide");
  panel::Play(anims, Refill, "show");
  // Drops a ShowFailOfferSkip that may still be waiting and would bring the skip button back
  // during the refill. It has to precede the two schedules below, or it would cancel them as well.
  CancelInvoke();
  Invoke("GoReset", ResetDelay);
  // AnimHeart increments before it plays, so starting at 1 makes anims[2] the first heart. Hearts
  // 2, 3 and 4 play at about 0.5, 0.65 and 0.8 s, before GoReset at 1.5 s.
  heartID = 1;
  InvokeRepeating("AnimHeart", HeartFirst, HeartStep);
  panel::SetButton(but_offer, anim_offer, false);
  panel::SetButton(but_skip, anim_skip, false);
}

void IngameFail::AnimHeart() {
  ++heartID;
  if (AudioManager::Instance) AudioManager::Instance->PlaySuccess();
  world().haptics().Pulse(HapticPulse::MediumImpact);
  panel::Play(anims, size_t(heartID), "show");
  if (heartID >= LastHeart) CancelInvoke("AnimHeart");
}

void IngameFail::GoReset() {
  if (LevelManager::Instance) LevelManager::Instance->LevelReset();
  GamePlayer* p = MainPlayer::player();
  if (p) {
    p->PreparePlayer();
    p->Begin();
    p->ActivateRestore();
  }
  if (ControlManager::Instance) ControlManager::Instance->PauseInput(0.15f);
  if (CameraManager* cam = CameraManager::Instance) {
    cam->GameSceneSmooth(0.f);
    cam->RestoreGameSceneSmooth();
    const bool chase = GameData::data && GameData::data->ChaseMode;
    // Replaces the CameraKickOffset set by GameFinish; without GameData the choice falls to
    // CameraIngameOffset_gen.
    cam->SetFollowOffset(chase ? StaticValues::CameraIngameOffset_far : StaticValues::CameraIngameOffset_gen, false);
    cam->BackRotation();
  }
  Invoke("ResetCamera", CameraResetDelay);
  UIManager::ShowUI(UIManager::id::GameHUD);
  UIManager::ShowUI(UIManager::id::IngameHUD);
  UIManager::ShowUI(UIManager::id::IngameCollections);
  UIManager::HideUI(UIManager::id::IngameStars);
  if (IngameLogic::Instance) IngameLogic::Instance->UpdateHealth();
  ::Trace& trace = world().trace;
  if (trace.enabled() && p) trace.Begin("restored", world().time.time).Num("z", p->currentPosition.z).End();
}

void IngameFail::ResetCamera() {
  // Replaces the CameraBackRotate offset that GameFinish set for the fail view.
  if (CameraManager::Instance) CameraManager::Instance->SetRotateOffset(StaticValues::CameraGameRotate, false);
}

void IngameFail::SkipOffer() {
  if (!isReadyToNext) return;
  // One skip per offer: a second tap during the hide must not end the run twice.
  isReadyToNext = false;
  if (AudioManager::Instance) AudioManager::Instance->PlayUI(0);
  // GameFinish hid these three screens, so they return before the results open; the heart and
  // fire-point objects are then switched off separately.
  UIManager::ShowUI(UIManager::id::GameHUD);
  UIManager::ShowUI(UIManager::id::IngameHUD);
  UIManager::ShowUI(UIManager::id::IngameCollections);
  UIManager::HideUI(UIManager::id::IngameStars);
  if (IngameLogic::Instance) IngameLogic::Instance->IngameStatVisibility(false);
  ::Trace& trace = world().trace;
  if (trace.enabled()) trace.Begin("run_lost", world().time.time).End();
  if (GameResults::Instance) GameResults::Instance->ShowResults();
}
