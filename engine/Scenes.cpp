/*
 * Replaces the world's objects with those of a registered scene. LoadSceneAsync only records a
 * request, Advance carries it out once the frame and the caller's flag allow, and LoadScene goes
 * straight to Activate, where both routes meet.
 */
#include "engine/Scenes.h"

#include "engine/Log.h"
#include "engine/World.h"

void SceneManager::Register(int index, std::string name, Builder builder) {
  scenes_.push_back(Entry{index, std::move(name), std::move(builder)});
}

SceneLoad& SceneManager::LoadSceneAsync(int index) {
  load_ = SceneLoad{};
  load_.index = index;
  loading_ = true;
  requestFrame_ = world_.time.frameCount;
  return load_;
}

void SceneManager::LoadScene(int index) {
  // Drops a pending asynchronous load, which would otherwise replace this scene later.
  loading_ = false;
  Activate(index);
}

const std::string& SceneManager::activeSceneName() const {
  static const std::string none;
  for (const Entry& e : scenes_)
    if (e.index == active_) return e.name;
  return none;
}

void SceneManager::Advance(int64_t frame) {
  // A request made in frame 10 is first acted on in frame 12.
  if (!loading_ || requestFrame_ + 1 >= frame) return;
  load_.progress = 0.9f;
  if (!load_.allowSceneActivation) return;
  loading_ = false;
  Activate(load_.index);
  load_.progress = 1.f;
  load_.isDone = true;
}

void SceneManager::Activate(int index) {
  const Entry* found = nullptr;
  for (const Entry& e : scenes_)
    if (e.index == index) found = &e;
  if (!found) {
    Log::Warning("no scene with build index %d", index);
    return;
  }
  // Comes after the lookup, so an unknown index leaves the current objects in place.
  world_.DestroyAll(true);
  active_ = index;
  world_.BeginBuild();
  found->builder(world_);
  world_.EndBuild();
  // A handler may unsubscribe; iterate over a copy of the list.
  const auto handlers = loaded_;
  for (const auto& [id, h] : handlers) h(index);
}
