#include "flow/LevelInfo.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/QuotedText.h"
#include "level/FinishPos.h"
#include "runner/GamePlayer.h"
#include "runner/MainPlayer.h"

void LevelInfo::PrepareLevelData() {
  finishPos.clear();
  gameObject().GetComponentsInChildren(finishPos);
  if (finishPos.empty())
    Log::Warning("%s has no finish marker; the finish stays at the level's origin",
                 Quoted(gameObject().name).c_str());
}

Vec3 LevelInfo::GetFinishPos() const {
  if (finishPos.empty()) return transform().position();
  return finishPos.back()->thisTransform->position();
}

void LevelInfo::RerfeshLevel() {
  if (GamePlayer* p = MainPlayer::player()) p->PreparePlayer();
}
