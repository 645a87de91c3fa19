// Base of every behaviour attached to a GameObject.
//
// Contract of the callbacks (driven by World::Frame, in its order):
//  - Awake: when the component is added or its object instantiated, even if disabled.
//  - OnEnable / OnDisable: when "enabled and object active in hierarchy" turns on / off.
//  - Start: once, before the first Update, at the first frame the component is enabled and
//    active; FixedUpdate and Update only run on started components.
//  - Contact and visibility reports arrive also while the component is disabled (the game
//    relies on it), never while its object is inactive.
//  - Operations by name (EZ_OPS, and EZ_BOOL_OPS for those taking a bool) serve the scheduler,
//    reset hooks, animation events and scene bindings; looking one up never allocates.
#pragma once

#include <cstddef>
#include <string_view>

class GameObject;
class Transform;
class World;
struct Contact;
struct Collision;

class Component;
using OpFn = void (*)(Component&);
struct OpEntry {
  const char* name;
  OpFn fn;
};
// An operation taking one bool (content binds it with its value, e.g. show or hide).
using BoolOpFn = void (*)(Component&, bool);
struct BoolOpEntry {
  const char* name;
  BoolOpFn fn;
};

class Component {
 public:
  virtual ~Component() = default;

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  virtual void Start() {}
  // A class that leaves one of these three empty is taken off that call's list at its first
  // call, so the frame walks only the components that do something in it.
  virtual void FixedUpdate() { Idle(CallFixedUpdate); }
  virtual void Update() { Idle(CallUpdate); }
  virtual void LateUpdate() { Idle(CallLateUpdate); }
  virtual void OnTriggerEnter(const Contact&) {}
  virtual void OnCollisionEnter(const Collision&) {}
  virtual void OnBecameVisible() {}
  virtual void OnBecameInvisible() {}
  virtual void OnDestroy() {}

  // The named operations this class offers; see EZ_OPS.
  virtual const OpEntry* Ops(std::size_t& count) const {
    count = 0;
    return nullptr;
  }
  OpFn FindOp(std::string_view name) const;
  // Runs the named operation; false (and nothing happens) when this class has none of that name.
  bool CallOp(std::string_view name);
  // The operations taking a bool; see EZ_BOOL_OPS. The scheduler never runs them.
  virtual const BoolOpEntry* BoolOps(std::size_t& count) const {
    count = 0;
    return nullptr;
  }
  BoolOpFn FindBoolOp(std::string_view name) const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool on);
  // Enabled and on an object that is active in its hierarchy: kept up to date by both changes,
  // as renderers and colliders ask it of every component every frame.
  bool isActiveAndEnabled() const { return activeAndEnabled_; }

  GameObject& gameObject() const { return *object_; }
  Transform& transform() const;
  World& world() const;

  // Scheduler by name on scaled time: delay 0 runs on the next frame.
  void Invoke(const char* op, float delay);
  void InvokeRepeating(const char* op, float delay, float interval);
  void CancelInvoke(const char* op);
  void CancelInvoke();
  bool IsInvoking(const char* op) const;
  bool IsInvoking() const;

 protected:
  // For a class that reads the visibility of every renderer at or below its object (an
  // animator's culling): RenderWorld keeps visibility only for renderers something reads.
  void ReadVisibilityBelow() { readsVisibility_ |= ReadsBelow; }

 private:
  friend class GameObject;
  friend class World;
  friend class RenderWorld;
  // The per-frame calls World keeps a list of components for (bits of idle_ and listed_).
  enum Call : unsigned char { CallFixedUpdate, CallUpdate, CallLateUpdate, CallCount };
  void Idle(Call call);
  GameObject* object_ = nullptr;
  bool enabled_ = true;
  bool activeAndEnabled_ = false;  // set on attaching
  bool started_ = false;
  bool awake_ = false;
  bool live_ = false;  // OnEnable delivered and OnDisable not yet
  unsigned char idle_ = 0;    // calls found empty for this class
  unsigned char listed_ = 0;  // calls whose list holds this component
  // Whose visibility this component reads: its own object's renderers (a class that declares a
  // visibility report, found as it is added) or every renderer at or below its object.
  enum VisibilityRead : unsigned char { ReadsOwn = 1, ReadsBelow = 2 };
  unsigned char readsVisibility_ = 0;
};

// Declares the named operations of a component class:
//   EZ_OPS(GamePlayer, EZ_OP(StartJump), EZ_OP(BackJump))
#define EZ_OPS(Self_, ...)                                                      \
  using OpSelf = Self_;                                                         \
  const ::OpEntry* Ops(std::size_t& count) const override {                     \
    static const ::OpEntry table[] = {__VA_ARGS__};                             \
    count = sizeof(table) / sizeof(table[0]);                                   \
    return table;                                                               \
  }
#define EZ_OP(Method) \
  ::OpEntry { #Method, [](::Component& c) { static_cast<OpSelf&>(c).Method(); } }

// Declares the named operations taking a bool; a class may have both tables:
//   EZ_BOOL_OPS(CheckpointBlock, EZ_BOOL_OP(CheckpointStatus))
#define EZ_BOOL_OPS(Self_, ...)                                                 \
  using BoolOpSelf = Self_;                                                     \
  const ::BoolOpEntry* BoolOps(std::size_t& count) const override {             \
    static const ::BoolOpEntry table[] = {__VA_ARGS__};                         \
    count = sizeof(table) / sizeof(table[0]);                                   \
    return table;                                                               \
  }
#define EZ_BOOL_OP(Method) \
  ::BoolOpEntry { #Method, [](::Component& c, bool v) { static_cast<BoolOpSelf&>(c).Method(v); } }
