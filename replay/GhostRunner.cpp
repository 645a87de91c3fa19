/*
 * Replays a stored path on a translucent body. RunBegan loads and decodes the replay, fills path_,
 * builds the body if there is none yet and starts the clock; LateUpdate then turns elapsed game
 * time into a place between two samples until RunSettled hides the body.
 */
#include "replay/GhostRunner.h"

#include <cmath>

#include "engine/FileIO.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/anim/Animator.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "replay/ReplayFile.h"
#include "replay/ReplayRecorder.h"
#include "runner/SkinModels.h"

GhostRunner* GhostRunner::Instance = nullptr;

void AddGhostRunner(World& world) {
  GameObject& o = world.CreateObject("GhostRunner");
  o.dontDestroyOnLoad = true;
  o.AddComponent<GhostRunner>();
}

void GhostRunner::Awake() {
  world().RegisterSlot(Instance, this);
  path_.reserve(ReplayRecorder::PathSamples);
}

void GhostRunner::RunBegan(int level, int bodySkin) {
  // Cleared first, so every early return below leaves LateUpdate idle while Show(false) hides a
  // body left from an earlier run.
  running_ = false;
  World& w = world();
  const bool on = !w.settings.HasKey(SettingKey) || w.settings.GetInt(SettingKey) != 0;
  const std::string& dir = w.options().dataDir;
  if (!on || dir.empty()) return Show(false);
  const auto bytes = FileIO::ReadBytes(dir + "/replays/" + std::to_string(level) + "-best.ezr");
  std::string error;
  const auto best = bytes ? replay::Decode(*bytes, error) : std::nullopt;
  if (!best || best->path.size() < 2) return Show(false);
  path_.clear();
  // Stops at the reserved capacity, so push_back never reallocates; a longer path is cut there.
  for (size_t i = 0; i < best->path.size() && i < path_.capacity(); ++i) path_.push_back(best->path[i]);
  if (!body_) Build(bodySkin);
  if (!body_) return;
  start_ = w.time.time;
  running_ = true;
  Log::Info("ghost: the best run of level %d (%d stars, %d coins, %.1f s)", level, best->header.stars,
            best->header.coins, double(best->header.runTime));
  Show(true);
  // Places the body at once, so it does not wait at the previous run's last position.
  LateUpdate();
}

void GhostRunner::RunSettled() {
  running_ = false;
  Show(false);
}

void GhostRunner::Build(int bodySkin) {
  body_ = world().Instantiate(SkinModels::BodyTemplate(bodySkin), &transform());
  if (!body_) return;
  anim_ = body_->GetComponentInChildren<Animator>(true);
  std::vector<SkinnedMeshRenderer*> renderers;
  body_->GetComponentsInChildren(renderers, true);
  for (SkinnedMeshRenderer* r : renderers) {
    for (int i = 0; i < r->materialCount(); ++i) {
      Material& m = r->material(i);
      for (const char* property : {"_Color", "_UpColor"}) {
        Vec4 c = m.GetColor(property, Vec4(1.f));
        c.a *= Alpha;
        m.SetColor(property, c);
      }
      m.SetTransparent(true);
    }
    r->castShadows = false;
  }
}

void GhostRunner::Show(bool on) {
  if (!body_) return;
  body_->SetActive(on);
  if (on && anim_) anim_->SetTrigger("Run");
}

void GhostRunner::LateUpdate() {
  if (!running_) return;
  // Elapsed time counted in samples: 3.25 means a quarter of the way from sample 3 to sample 4.
  const double at = (world().time.time - start_) / double(replay::PathInterval);
  const size_t last = path_.size() - 1;
  // Past the end both indices stay on the last sample and the ghost stands there.
  const size_t i = at <= 0.0 ? 0 : std::min(size_t(at), last);
  const size_t j = std::min(i + 1, last);
  const float t = float(at - std::floor(at));
  position_ = i == last ? path_[last] : math::Lerp(path_[i], path_[j], t);
  Vec3 ahead = path_[j] - path_[i];
  ahead.y = 0.f;
  Quat facing = transform().rotation();
  // With no horizontal movement, as at the last sample, there is no direction to normalise, so the
  // old facing stays.
  if (glm::dot(ahead, ahead) > 1e-6f) facing = math::LookRotation(glm::normalize(ahead));
  transform().SetPositionAndRotation(position_, facing);
}
