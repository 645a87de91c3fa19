/*
 * Keeps the state of one run and starts and stops the parts that take part in it. The handlers
 * registered in Awake turn events into counter changes or calls, and most write the new value back
 * into the event for whoever raised it. BeginIngame resets the counters, paints the icons through
 * Show and ends with Go, which sets the runner moving; GameFinish stops the same parts and then
 * splits into a won and a lost ending. Other components are reached through their Instance
 * pointers.
 */
#include "engine/GameObject.h"

#include "engine/Log.h"
#include "engine/World.h"
#include "engine/audio/Haptics.h"
#include "engine/ui/Image.h"
#include "flow/LevelInfo.h"
#include "flow/LevelManager.h"
#include "level/FinishObject.h"
#include "level/RunEvents.h"
#include "presentation/AudioManager.h"
#include "presentation/CameraManager.h"
#include "replay/GhostRunner.h"
#include "replay/ReplayRecorder.h"
#include "run/CollectionLogic.h"
#include "run/GameHUD.h"
#include "run/IngameFail.h"
#include "run/IngameLogic.h"
#include "run/UIManager.h"
#include "runner/ControlManager.h"
#include "runner/GamePlayer.h"
#include "runner/MainPlayer.h"
#include "runner/RunnerEvents.h"
#include "runner/StartControl.h"
#include "services/ServiceManager.h"
#include "state/GameData.h"
#include "state/StaticValues.h"

IngameLogic* IngameLogic::Instance = nullptr;

void IngameLogic::Awake() {
  World& w = world();
  w.RegisterSlot(Instance, this);
  w.events.On<RunCount>(*this, [](IngameLogic& l, RunCount& e) {
    // The order here must match the numbering of the event's kind, which has to lie in 0 to 4.
    // Kind 2 picks shields_count: if it stood at 1 it becomes 2, and the event carries 2, this
    // pickup included.
    int* counts[] = {&l.coins_count, &l.kicks_count, &l.shields_count, &l.flies_count, &l.jumps_count};
    e.count = ++*counts[e.kind];
  });
  w.events.On<RunEnds>(*this, [](IngameLogic& l, RunEnds& e) { l.GameFinish(e.result); });
  w.events.On<RunState>(*this, [](IngameLogic& l, RunState& e) {
    e.heart_count = l.heart_count;
    e.checkpoints = l.checkpoints;
    e.FinishResult = l.FinishResult;
  });
  w.events.On<HeartLost>(*this, [](IngameLogic& l, HeartLost& e) {
    // Deducted before the copy, so the event reports the hearts left after the hit: from 2 hearts
    // it carries 1.
    l.DeductHeart();
    e.heart_count = l.heart_count;
  });
  w.events.On<CheckpointPassed>(*this, [](IngameLogic& l, CheckpointPassed& e) {
    l.CheckpointPass();
    e.checkpoints = l.checkpoints;
  });
  w.events.On<FirePointsShown>(*this, [](IngameLogic& l, FirePointsShown& e) { l.UpdateFirePoints(e.fireTarget); });
}

void IngameLogic::BeginIngame() {
  if (isRunning) {
    Log::Warning("a run is under way; it is not begun again");
    return;
  }
  isRunning = true;
  GameData::data->fires = 0;
  coins_count = kicks_count = hit_count = checkpoints = 0;
  shields_count = flies_count = jumps_count = 0;
  // The counters and hearts are set before Show below, which paints the heart and fire icons from
  // them; painted earlier, they would show the previous run's values.
  heart_count = StaticValues::PlayerMaxHeartCount;
  if (ServiceManager::Instance) ServiceManager::Instance->GameStart();
  if (ReplayRecorder* r = ReplayRecorder::Instance) r->RunBegan(StaticValues::GetCurLvlID(), GameData::data->difficulty);
  if (GhostRunner* ghost = GhostRunner::Instance) ghost->RunBegan(StaticValues::GetCurLvlID(), GameData::data->cur_skin[0]);
  Trace& trace = world().trace;
  if (trace.enabled()) {
    const LevelInfo* level = LevelManager::Instance ? LevelManager::Instance->level_cur : nullptr;
    trace.Begin("run_began", world().time.time)
        .Int("level", StaticValues::GetCurLvlID())
        .Int("hearts", heart_count)
        .Int("lines", level ? level->CheckpointLines() : 0)
        .Num("half_width", LevelManager::FieldHalfWidth)
        .End();
  }
  Show();
  if (CameraManager* cam = CameraManager::Instance) {
    cam->GameSceneSmooth(0.f);
    cam->RestoreGameSceneSmooth();
  }
  if (GameHUD::Instance) GameHUD::Instance->ShowProgress();
  if (FinishObject::Instance) FinishObject::Instance->ResetFinish();
  if (LevelManager::Instance) LevelManager::Instance->RefreshSkins();
  if (ControlManager* control = ControlManager::Instance) {
    control->PrepareSensetive();
    control->PauseInput(0.f);
  }
  // The runner starts last, once the screens, camera, finish and input have been prepared for the
  // new run.
  Go();
}

void IngameLogic::Show() {
  // A won run leaves this screen showing. The prewarmed hide begins at the end of its animation,
  // so the screen is gone at once rather than shrinking over the start of the run.
  UIManager::HideUI(UIManager::id::RewardAnimationHUD, true);
  UpdateKeys();
  UpdateHealth();
  UpdateFirePoints(GameData::data->fires);
  UIManager::ShowUI(UIManager::id::IngameHUD);
  UIManager::ShowUI(UIManager::id::IngamePerfect);
  UIManager::ShowUI(UIManager::id::IngameCollections);
  IngameStatVisibility(true);
}

void IngameLogic::Go() {
  if (GamePlayer* p = MainPlayer::player()) p->Begin();
  if (StartControl::Instance) StartControl::Instance->StartCheck(true);
}

void IngameLogic::CheckpointPass() {
  if (AudioManager::Instance) AudioManager::Instance->PlaySuccess();
  world().haptics().Pulse(HapticPulse::Success);
  ++checkpoints;
}

void IngameLogic::GameFinish(bool result) {
  Log::Info("GAME FINISH");
  UIManager::HideUI(UIManager::id::IngameCollections);
  // Outcome and flag are set before the parts are stopped, so a RunState raised during the stops
  // already reads this run's result.
  FinishResult = result;
  isRunning = false;
  if (ReplayRecorder* r = ReplayRecorder::Instance) r->RunFinished(result);
  if (StartControl::Instance) StartControl::Instance->StopCheck();
  if (GamePlayer* p = MainPlayer::player()) p->Finish();
  if (LevelManager::Instance) LevelManager::Instance->StopLevel();
  if (CollectionLogic::Instance) CollectionLogic::Instance->StopCollections();
  Trace& trace = world().trace;
  if (trace.enabled())
    trace.Begin("run_finished", world().time.time).Bool("won", result).Int("hearts", heart_count).End();
  // A win ends here. The lines below, with the fire reset, the kick camera and the fail panel,
  // belong to a loss alone.
  if (result) {
    UIManager::ShowUI(UIManager::id::RewardAnimationHUD);
    IngameStatVisibility(false);
    return;
  }
  GameData& g = *GameData::data;
  g.fires = 0;
  UpdateFirePoints(0);
  if (CameraManager* cam = CameraManager::Instance) {
    cam->SetFollowOffset(StaticValues::CameraKickOffset, false);
    cam->SetRotateOffset(StaticValues::CameraBackRotate, false);
    cam->StartRotation();
    cam->Impulse(1);
  }
  // Losing with no hearts left lowers the difficulty one step, so 2 becomes 1, while 0 stays 0. A
  // fall with hearts remaining, or a fixed difficulty, leaves it as it is.
  if (heart_count == 0 && !g.difficultyFixed && g.difficulty >= 1) --g.difficulty;
  // Both screens vanish in this frame, before the knock-down message comes up.
  UIManager::HideUI(UIManager::id::GameHUD, true);
  UIManager::HideUI(UIManager::id::IngameHUD, true);
  if (IngameFail::Instance) IngameFail::Instance->ShowFailStars();
}

void IngameLogic::DeductHeart() {
  --heart_count;
  ++hit_count;
  UpdateHealth();
  Trace& trace = world().trace;
  if (trace.enabled()) trace.Begin("heart_lost", world().time.time).Int("hearts", heart_count).End();
}

// With 5 icons and a count of 3, icons 0 to 2 get the filled colour and 3 and 4 the empty one. A
// count of zero or below empties them all, and one above the list's size fills them all. The
// colour list needs two entries; null icons are skipped.
void IngameLogic::Paint(const std::vector<Image*>& icons, int count, const std::vector<Vec4>& colors) {
  for (size_t i = 0; i < icons.size(); ++i)
    if (icons[i]) icons[i]->color = colors[int(i) < count ? 0 : 1];
}

void IngameLogic::UpdateHealth() { Paint(img_hearts, heart_count, color_items); }
void IngameLogic::UpdateKeys() {
  Paint(img_keys, GameData::data->keys, color_items);
  Paint(img_key_icons, GameData::data->keys, color_keys);
}
void IngameLogic::UpdateFirePoints(int fireTarget) { Paint(img_fire_points, fireTarget, color_items); }

void IngameLogic::IngameStatVisibility(bool value) {
  if (obj_fires) obj_fires->SetActive(value);
  if (obj_health) obj_health->SetActive(value);
}
