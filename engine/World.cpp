/*
 * Owns the objects and the engine's systems and drives them one frame at a time. Components enter
 * the call lists through Track, are woken by EndBuild or NotifyActive, get Start in a Frame that
 * finds them active, and from then on are reached by CallEach. Destroy queues an object;
 * ReleaseObject runs its last callbacks and unlinks it, and its memory goes later, when flagged
 * entries of objects_ are erased. The order of steps in Frame matters: Update follows the frame's
 * physics and input, and LateUpdate follows the animators.
 */
#include "engine/World.h"

#include <algorithm>
#include <cmath>

#include "engine/Log.h"
#include "engine/Localization.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/audio/Audio.h"
#include "engine/audio/Haptics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/RenderWorld.h"
#include "engine/services/Services.h"
#include "engine/ui/UISystem.h"

World* World::current_ = nullptr;

World::World(WorldOptions options) : random(options.seed), scenes(*this), options_(std::move(options)) {
  current_ = this;
  for (auto& list : calls_) list.reserve(4096);
  unstarted_.reserve(1024);
  toDestroy_.reserve(256);
  resources.SetRoot(options_.contentDir.empty() ? std::string(EZ_SOURCE_DIR) + "/content" : options_.contentDir);
  // The content root and the settings are ready before the systems below are built, so those given
  // the world can read both in their constructors.
  settings.Open(options_.dataDir);
  physics_ = std::make_unique<PhysicsWorld>(*this);
  render_ = std::make_unique<RenderWorld>(*this);
  animation_ = std::make_unique<AnimationSystem>(*this);
  audio_ = std::make_unique<Audio>(options_);
  haptics_ = std::make_unique<Haptics>(options_);
  ui_ = std::make_unique<UISystem>(*this);
  services_ = std::make_unique<Services>(*this);
  localization_ = std::make_unique<Localization>(*this);
}

World::~World() {
  current_ = this;
  // Objects go first, while the systems still exist for their OnDisable and OnDestroy; the systems
  // then go in reverse order of construction.
  DestroyAll(false);
  for (const Slot& s : slots_) *s.slot = nullptr;
  slots_.clear();
  localization_.reset();
  services_.reset();
  ui_.reset();
  haptics_.reset();
  audio_.reset();
  animation_.reset();
  render_.reset();
  physics_.reset();
  current_ = nullptr;
}

// --- objects -------------------------------------------------------------------------------

GameObject& World::CreateObject(std::string name, Transform* parent) {
  objects_.push_back(std::make_unique<GameObject>(*this, std::move(name)));
  GameObject& o = *objects_.back();
  // Keeps the local values, so a new object sits at its parent's origin instead of holding its
  // place in the world.
  if (parent) o.transform.SetParent(parent, false);
  return o;
}

GameObject* World::Instantiate(const std::string& templateName, Transform* parent) {
  return Build(templateName, parent, nullptr);
}

GameObject* World::Instantiate(const std::string& templateName, const Vec3& position, const Quat& rotation,
                               Transform* parent) {
  const Pose pose{position, rotation};
  return Build(templateName, parent, &pose);
}

GameObject* World::Build(const std::string& templateName, Transform* parent, const Pose* pose) {
  const Templates::Builder* b = templates.Find(templateName);
  if (!b) {
    Log::Warning("no template named %s", templateName.c_str());
    return nullptr;
  }
  BeginBuild();
  GameObject& root = CreateObject(templateName, parent);
  // Placed before initialisation, as a copy made at a pose would be.
  if (pose) root.transform.SetPositionAndRotation(pose->position, pose->rotation);
  (*b)(root);
  EndBuild();
  return &root;
}

void World::EndBuild() {
  // Builds nest: a builder that instantiates another template brings the count from 2 to 1 here
  // and returns, and the outermost build then initialises both trees.
  if (--building_ > 0) return;
  // Creation order is hierarchy order for builders that build top-down. Components of
  // inactive objects wait for their first activation (NotifyActive).
  std::vector<Component*> pending;
  // Swapped out so that a build started from an Awake below gathers its components in a list of
  // its own.
  pending.swap(unawake_);
  for (Component* c : pending) {
    if (!c || c->awake_ || !c->object_->activeInHierarchy_ || c->object_->destroyed_) continue;
    c->awake_ = true;
    c->Awake();
  }
  // A second pass, so that an OnEnable called here comes after the Awake calls of the whole batch.
  for (Component* c : pending) {
    if (!c || !c->awake_ || c->live_ || !c->enabled_ || !c->object_->activeInHierarchy_) continue;
    c->live_ = true;
    c->OnEnable();
  }
}

void World::Track(Component& c) {
  for (auto& list : calls_) list.push_back(&c);
  // Sets one bit for each call list: with three calls the mask would be 7. CompactCalls clears a
  // bit when it drops the component from that list as idle.
  c.listed_ = (1u << Component::CallCount) - 1;
  unstarted_.push_back(&c);
  if (building_ > 0) unawake_.push_back(&c);
}

void World::NotifyActive(GameObject& o) {
  // During a build the components are not complete yet; EndBuild wakes them instead.
  if (building_ > 0) return;
  for (size_t i = 0; i < o.components_.size(); ++i) {
    Component& c = *o.components_[i];
    if (o.activeInHierarchy_) {
      if (!c.awake_) {
        c.awake_ = true;
        c.Awake();
      }
      if (c.enabled_ && !c.live_) {
        c.live_ = true;
        c.OnEnable();
      }
    } else if (c.live_) {
      // live_ pairs the two callbacks: OnDisable runs for a component that has had OnEnable, and
      // once for each.
      c.live_ = false;
      c.OnDisable();
    }
  }
}

// The object stays fully usable until FlushDestroyed, normally at the end of the frame. Asking
// twice has no further effect.
void World::Destroy(GameObject& o) {
  if (o.destroyed_ || std::find(toDestroy_.begin(), toDestroy_.end(), &o) != toDestroy_.end()) return;
  toDestroy_.push_back(&o);
}

// The object is freed before this returns, so the caller's reference is dead afterwards.
void World::DestroyImmediate(GameObject& o) {
  if (o.destroyed_) return;
  DestroyNow(o);
}

void World::ClearSlotsOf(const Component& c) {
  // A slot may have been taken over by another component since, so it is cleared only while it
  // still points at this one.
  for (const Slot& s : slots_)
    if (s.owner == &c && *s.slot == &c) *s.slot = nullptr;
  std::erase_if(slots_, [&](const Slot& s) { return s.owner == &c; });
  events.Forget(c);
}

void World::ReleaseObject(GameObject& o) {
  // Set before any callback, so that a request from OnDisable or OnDestroy to destroy this object
  // again returns at once.
  o.destroyed_ = true;
  released_ = true;
  while (!o.transform.children().empty()) ReleaseObject(o.transform.children().back()->gameObject());
  for (auto& c : o.components_) {
    if (c->live_) {
      c->live_ = false;
      c->OnDisable();
    }
    if (c->awake_) c->OnDestroy();
    scheduler.CancelAll(*c);
    ClearSlotsOf(*c);
    for (int call = 0; call < Component::CallCount; ++call) {
      if (!(c->listed_ & (1u << call))) continue;
      auto& list = calls_[call];
      auto it = std::find(list.begin(), list.end(), c.get());
      // Nulled, not erased, so that a CallEach walking this list by index keeps its place;
      // CompactCalls drops the nulls.
      if (it != list.end()) *it = nullptr;
    }
    c->listed_ = 0;
    std::erase(unstarted_, c.get());
    std::replace(unawake_.begin(), unawake_.end(), c.get(), static_cast<Component*>(nullptr));
    componentsRemoved_ = true;
  }
  o.transform.DetachFromParent();
}

void World::DestroyNow(GameObject& o) {
  ReleaseObject(o);
  // Must come before the erase from objects_: the test reads destroyed_ through raw pointers to
  // objects which that erase frees.
  std::erase_if(toDestroy_, [](GameObject* g) { return g->destroyed_; });
  std::erase_if(objects_, [](const std::unique_ptr<GameObject>& g) { return g->destroyed_; });
}

void World::FlushDestroyed() {
  // Runs until the queue is empty, since an OnDestroy may queue further objects. An entry may
  // already have been released as the child of another.
  while (!toDestroy_.empty()) {
    GameObject* o = toDestroy_.back();
    toDestroy_.pop_back();
    if (!o->destroyed_) ReleaseObject(*o);
  }
  // Most frames destroy nothing: the objects are not walked then.
  if (released_) std::erase_if(objects_, [](const std::unique_ptr<GameObject>& g) { return g->destroyed_; });
  released_ = false;
  CompactCalls();
}

void World::CompactCalls() {
  if (!componentsRemoved_ && !idleFound_) return;
  for (int call = 0; call < Component::CallCount; ++call) {
    const unsigned char bit = static_cast<unsigned char>(1u << call);
    std::erase_if(calls_[call], [bit](Component* c) {
      if (!c) return true;
      if (!(c->idle_ & bit)) return false;
      c->listed_ &= static_cast<unsigned char>(~bit);
      return true;
    });
  }
  componentsRemoved_ = idleFound_ = false;
}

void World::CallEach(Component::Call call, void (Component::*fn)()) {
  const auto& list = calls_[call];
  // The count is taken once, so components added during the pass wait for the next one. Entries
  // can turn null on the way when a component is destroyed.
  for (size_t i = 0, n = list.size(); i < n; ++i) {
    Component* c = list[i];
    if (c && c->started_ && c->isActiveAndEnabled()) (c->*fn)();
  }
}

void World::DestroyAll(bool keepSurvivors) {
  for (size_t i = 0; i < objects_.size(); ++i) {
    GameObject& o = *objects_[i];
    // Children go with their root, so only roots are considered, and a child's own
    // dontDestroyOnLoad does not save it.
    if (o.destroyed_ || o.transform.parent()) continue;
    if (keepSurvivors && o.dontDestroyOnLoad) continue;
    ReleaseObject(o);
  }
  toDestroy_.clear();
  FlushDestroyed();
}

GameObject* World::Find(std::string_view path) const {
  const size_t slash = path.find('/');
  const std::string_view root = path.substr(0, slash);
  // Several roots may share a name: the search goes on to the next when the rest of the path is
  // not found, or is inactive, under this one.
  for (const auto& o : objects_) {
    if (o->destroyed_ || o->transform.parent() || o->name != root || !o->activeInHierarchy_) continue;
    if (slash == std::string_view::npos) return o.get();
    Transform* t = o->transform.Find(path.substr(slash + 1));
    if (t && t->gameObject().activeInHierarchy_) return &t->gameObject();
  }
  return nullptr;
}

GameObject* World::FindWithTag(std::string_view tag) const {
  for (const auto& o : objects_)
    if (!o->destroyed_ && o->activeInHierarchy_ && o->tag == tag) return o.get();
  return nullptr;
}

// --- the frame -----------------------------------------------------------------------------

void World::SetClock(double t, double unscaled, double fixed, int64_t frames, float accumulator) {
  // Has to run while the old clock is still in place, as it needs the difference. An operation due
  // at 12 when the time is 10 moves to 102 when the clock is set to 100, still 2 seconds away.
  scheduler.Shift(t - time.time, frames - time.frameCount);
  time.time = t;
  time.unscaledTime = unscaled;
  time.fixedTime = fixed;
  time.frameCount = frames;
  time.accumulator_ = accumulator;
}

void World::Frame(float realDelta) {
  current_ = this;

  // 0. Between frames: asynchronous completions and the services' callbacks.
  resources.Complete(time.frameCount + 1);
  // The frame counter rises further down, so the number of the coming frame is passed here.
  scenes.Advance(time.frameCount + 1);
  services_->Update(std::clamp(realDelta, 0.f, Clock::MaxFrame));

  // 1. Clock.
  const float real = std::clamp(realDelta, 0.f, Clock::MaxFrame);
  time.unscaledDeltaTime = real;
  // At a timeScale of 0 scaled time stands still, while Update still runs, with a deltaTime of 0,
  // and unscaledTime goes on.
  time.frameDelta_ = real * time.timeScale;
  time.unscaledTime += real;
  time.time += time.frameDelta_;
  ++time.frameCount;

  // 2. Fixed steps on scaled time; the catch-up is capped and the excess dropped.
  time.accumulator_ += time.frameDelta_;
  time.stepsThisFrame = 0;
  // Float sums can end a hair short of a whole step; the tolerance still counts that as one. The
  // remainder may then be slightly negative, which is raised to 0 after the loop.
  constexpr float eps = 1e-5f;
  while (time.accumulator_ + eps >= Clock::FixedStep && time.stepsThisFrame < Clock::MaxStepsPerFrame) {
    time.accumulator_ -= Clock::FixedStep;
    time.fixedTime += Clock::FixedStep;
    // FixedUpdate reads the step length from deltaTime; the frame's own value is put back after
    // the loop.
    time.deltaTime = Clock::FixedStep;
    CallEach(Component::CallFixedUpdate, &Component::FixedUpdate);
    physics_->Step(Clock::FixedStep);
    physics_->DeliverContacts();
    ++time.stepsThisFrame;
  }
  // At most one step of debt is carried over. If the step were 0.02 and the cap 5, a frame of 0.3
  // would run 0.1 of it and keep 0.02 of the remaining 0.2.
  if (time.stepsThisFrame == Clock::MaxStepsPerFrame) time.accumulator_ = std::min(time.accumulator_, Clock::FixedStep);
  if (time.accumulator_ < 0.f) time.accumulator_ = 0.f;
  time.deltaTime = time.frameDelta_;

  // 3. Input.
  input.BeginFrame();
  ui_->ProcessInput();

  // 4. Start of new components, then Update.
  for (size_t i = 0; i < unstarted_.size();) {
    Component* c = unstarted_[i];
    if (c->isActiveAndEnabled()) {
      // Taken off the list before Start, which may itself add components; those are started in
      // this same loop if active. The index stays, as the next entry has moved into its place.
      unstarted_.erase(unstarted_.begin() + std::ptrdiff_t(i));
      c->started_ = true;
      c->Start();
    } else {
      ++i;
    }
  }
  CallEach(Component::CallUpdate, &Component::Update);

  // 5. Scheduled operations that are due; then animators advance.
  scheduler.RunDue(time.time, time.frameCount);
  animation_->Step(time.deltaTime);

  // 6. Late update (camera follow).
  CallEach(Component::CallLateUpdate, &Component::LateUpdate);

  // 7. Visibility against the main camera.
  render_->UpdateVisibility();

  // 8. Deferred destruction; drawing is the front end's, after this returns.
  FlushDestroyed();

  // Headless sound is a loopback device that mixes only when asked: keep it in step with
  // real time so one-shots end as they would on a card.
  audio_->Advance(real);
}

void World::RunFor(float seconds, float frame) {
  // Measured in unscaled time, so the run also ends while the game is paused by timeScale. The
  // small allowance keeps rounding from adding a frame, as when 60 frames of 1/60 sum to just
  // under 1. The frame length must be above 0, or only quitRequested ends the loop.
  const double end = time.unscaledTime + seconds - 1e-6;
  while (time.unscaledTime < end && !quitRequested) Frame(frame);
}
