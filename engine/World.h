// The world of one running game: objects, physics, scheduler, clock, random generator,
// stored settings, services. Tests build a fresh World each; its destructor tears everything
// down and clears every manager's static slot.
//
// Sections: options; lifetime and static slots; objects; the frame (World.cpp, Frame()).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Clock.h"
#include "engine/Events.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/LocalDate.h"
#include "engine/Resources.h"
#include "engine/Rng.h"
#include "engine/Scenes.h"
#include "engine/Scheduler.h"
#include "engine/Settings.h"
#include "engine/Templates.h"
#include "engine/Trace.h"

class PhysicsWorld;
class RenderWorld;
class AnimationSystem;
class Audio;
class Haptics;
class UISystem;
class Services;
class Localization;

enum class AdsMode { Watch, Skip, None };
// What the game draws with: nothing headless, OpenGL ES 3 in the window.
enum class GraphicsDevice { None, OpenGLES3 };

struct WorldOptions {
  bool headless = true;
  std::string dataDir;     // empty: nothing is stored
  std::string contentDir;  // empty: the source tree's content/
  uint64_t seed = 1;
  std::optional<CivilDate> date;
  AdsMode ads = AdsMode::Watch;
  std::string lang;        // empty: the system language
  bool sound = false;      // open a sound device (null device when headless)
  // Particle effects simulate their particles. Play never reads them and nothing draws them in
  // a run without a screen, which turns this off; tests that look at particles keep it.
  bool particles = true;
};

class World {
 public:
  explicit World(WorldOptions options = {});
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // The world being run; one at a time.
  static World* Current() { return current_; }
  const WorldOptions& options() const { return options_; }
  GraphicsDevice graphicsDevice() const { return options_.headless ? GraphicsDevice::None : GraphicsDevice::OpenGLES3; }

  // Registers a manager in its static slot; the slot is cleared when that manager's object
  // is destroyed or the world is torn down.
  template <class T>
  void RegisterSlot(T*& slot, T* self) {
    slot = self;
    slots_.push_back(Slot{reinterpret_cast<void**>(&slot), self});
  }

  // Objects. A new object is active and sits at the root unless a parent is given.
  GameObject& CreateObject(std::string name, Transform* parent = nullptr);
  // Builds a copy of a registered template; nullptr (and a warning) when there is none.
  GameObject* Instantiate(const std::string& templateName, Transform* parent = nullptr);
  GameObject* Instantiate(const std::string& templateName, const Vec3& position, const Quat& rotation,
                          Transform* parent = nullptr);
  // Destroyed at the end of this frame (step 8), children included.
  void Destroy(GameObject& object);
  void DestroyImmediate(GameObject& object);
  // "a/b/c" from a root object; active objects only, as a path lookup in a scene would.
  GameObject* Find(std::string_view path) const;
  GameObject* FindWithTag(std::string_view tag) const;
  size_t objectCount() const { return objects_.size(); }
  // Every live object, in creation order.
  template <class F>
  void ForEachObject(F&& f) const {
    for (const auto& o : objects_)
      if (!o->destroyed_) f(*o);
  }

  // Groups object creation so Awake runs once the whole tree exists.
  void BeginBuild() { ++building_; }
  void EndBuild();

  // One frame of the given real duration, in the documented order.
  void Frame(float realDelta);
  // Runs frames of 1/60 s until `seconds` of unscaled time have passed.
  void RunFor(float seconds, float frame = 1.f / 60.f);

  // Sets the clock between frames, moving the pending operations with it: a replay that takes
  // over part-way goes on from the recorded session's clock.
  void SetClock(double time, double unscaledTime, double fixedTime, int64_t frameCount, float accumulator);

  LocalDateTime Now() const { return LocalDate::Now(options_.date); }

  Clock time;
  Rng random;
  Scheduler scheduler;
  Input input;
  Screen screen;
  Settings settings;
  Resources resources;
  SceneManager scenes;
  Templates templates;
  Trace trace;
  Events events;

  PhysicsWorld& physics() { return *physics_; }
  RenderWorld& render() { return *render_; }
  AnimationSystem& animation() { return *animation_; }
  Audio& audio() { return *audio_; }
  Haptics& haptics() { return *haptics_; }
  UISystem& ui() { return *ui_; }
  Services& services() { return *services_; }
  Localization& localization() { return *localization_; }

  // Asked to quit (Esc in the menu, --seconds elapsed, a test).
  bool quitRequested = false;

  // Changes whenever an object gains a component, is switched on or off, or its transform
  // changes parent: whatever was found by looking up or down the hierarchy, or by walking its
  // active part, may have changed then, and only then.
  std::uint64_t hierarchyRevision() const { return hierarchyRevision_; }

 private:
  friend class GameObject;
  friend class Component;
  friend class SceneManager;
  friend class Transform;
  struct Slot {
    void** slot;
    void* owner;
  };
  struct Pose {
    Vec3 position;
    Quat rotation;
  };
  GameObject* Build(const std::string& templateName, Transform* parent, const Pose* pose);
  void Track(Component& c);
  void NotifyActive(GameObject& object);
  void ReleaseObject(GameObject& object);
  void DestroyNow(GameObject& object);
  void FlushDestroyed();
  void DestroyAll(bool keepSurvivors);
  void ClearSlotsOf(const Component& c);
  // Calls fn on every started, active and enabled component of the call's list, in creation
  // order; components added meanwhile wait for the next frame.
  void CallEach(Component::Call call, void (Component::*fn)());
  void CompactCalls();

  static World* current_;
  WorldOptions options_;
  std::vector<std::unique_ptr<GameObject>> objects_;
  std::uint64_t hierarchyRevision_ = 1;
  // Per call, in creation order, the components whose class has not proven it empty; nulls
  // (destroyed) and idle ones compacted after the frame.
  std::vector<Component*> calls_[Component::CallCount];
  std::vector<Component*> unstarted_;
  std::vector<GameObject*> toDestroy_;
  std::vector<Slot> slots_;
  std::vector<Component*> unawake_;  // added during the current build
  int building_ = 0;
  bool released_ = false;  // an object was destroyed since the last FlushDestroyed
  bool componentsRemoved_ = false;
  bool idleFound_ = false;

  std::unique_ptr<PhysicsWorld> physics_;
  std::unique_ptr<RenderWorld> render_;
  std::unique_ptr<AnimationSystem> animation_;
  std::unique_ptr<Audio> audio_;
  std::unique_ptr<Haptics> haptics_;
  std::unique_ptr<UISystem> ui_;
  std::unique_ptr<Services> services_;
  std::unique_ptr<Localization> localization_;
};
