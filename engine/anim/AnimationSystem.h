// Every animator of the world, and the cache of controllers read from content: "name" is the
// file content/animators/<name>.json, read once through World::resources; a missing or bad
// file is one warning and an empty controller (so the warning is not repeated).
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

class World;
class Animator;
class AnimatorController;

class AnimationSystem {
 public:
  explicit AnimationSystem(World& world);
  ~AnimationSystem();

  std::shared_ptr<const AnimatorController> Controller(const std::string& name);
  // Controllers made in code are found by Controller(name) like content ones.
  void AddController(const std::string& name, std::shared_ptr<const AnimatorController> c);

  void Register(Animator& a);
  void Unregister(Animator& a);
  const std::vector<Animator*>& animators() const { return animators_; }

  // Advances every enabled animator of an active object whose culling lets it (frame step 5).
  void Step(float dt);

 private:
  World& world_;
  std::map<std::string, std::shared_ptr<const AnimatorController>, std::less<>> controllers_;
  std::vector<Animator*> animators_;
  bool iterating_ = false;
  bool removed_ = false;
};
