// Scenes by build index, built in code by registered builders. A load is asynchronous:
// it completes on a later frame, waits while activation is held back, then replaces every
// object not marked to survive loads and notifies the scene-loaded handlers.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

class World;

struct SceneLoad {
  int index = -1;
  bool allowSceneActivation = true;
  bool isDone = false;
  float progress = 0.f;  // reaches 0.9 while activation is held back, 1 when done
};

class SceneManager {
 public:
  using Builder = std::function<void(World&)>;
  using LoadedHandler = std::function<void(int index)>;

  void Register(int index, std::string name, Builder builder);
  // The returned record stays valid until the next load request.
  SceneLoad& LoadSceneAsync(int index);
  void LoadScene(int index);  // at once
  // Returns a subscription id for Unsubscribe.
  int OnSceneLoaded(LoadedHandler h) {
    loaded_.push_back({++nextId_, std::move(h)});
    return nextId_;
  }
  void Unsubscribe(int id) { std::erase_if(loaded_, [id](const auto& s) { return s.first == id; }); }
  int activeScene() const { return active_; }
  const std::string& activeSceneName() const;

 private:
  friend class World;
  explicit SceneManager(World& w) : world_(w) {}
  void Advance(int64_t frame);
  void Activate(int index);
  struct Entry {
    int index;
    std::string name;
    Builder builder;
  };
  World& world_;
  std::vector<Entry> scenes_;
  std::vector<std::pair<int, LoadedHandler>> loaded_;
  int nextId_ = 0;
  SceneLoad load_;
  bool loading_ = false;
  int64_t requestFrame_ = 0;
  int active_ = -1;
};
