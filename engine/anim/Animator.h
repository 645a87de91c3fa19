// Runs an AnimatorController on its object: parameters, one current state per layer (with a
// cross-fade from the previous one), transitions and animation events. AnimationSystem::Step
// advances every enabled animator of an active object once a frame, after the scheduled
// operations, by the frame time x speed (scaled time unless unscaledTime).
//
// Order within one advance, per layer in layer order: the current state's time moves on; the
// events it passed are delivered (CallOp on every component of this object that has the
// operation; none is silently nothing); then the first transition whose conditions hold (and
// whose exit time was reached) fires, consuming the triggers it tested. One transition per
// layer per advance. An event that changes the layer's state ends that layer's events for the
// advance. A state entered by Play or a transition delivers events at its starting time on
// the next advance.
//
// Normalised time counts cycles: 2.25 is a quarter into the third loop. A state that does not
// loop keeps counting past 1 while its pose holds the last key.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/anim/AnimatorController.h"

class Transform;

struct AnimatorStateInfo {
  std::string_view name;  // empty when the layer has no state
  int index = -1;
  float normalizedTime = 0.f;
  float length = 0.f;  // seconds
  bool loop = false;
  float speed = 1.f;
  bool IsName(std::string_view n) const { return !name.empty() && name == n; }
};

class Animator : public Component {
 public:
  enum class CullingMode { AlwaysAnimate, CullCompletely };

  // Its culling may ask any renderer at or below it, whatever the mode is now.
  Animator() { ReadVisibilityBelow(); }
  void Awake() override;
  void OnDestroy() override;

  // Replaces the controller and rebinds. By name: through World's animation cache.
  void SetController(std::shared_ptr<const AnimatorController> c);
  void SetController(const std::string& name);
  const AnimatorController* controller() const { return controller_.get(); }

  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  void SetBool(std::string_view name, bool value);
  bool GetBool(std::string_view name) const;
  void SetFloat(std::string_view name, float value);
  float GetFloat(std::string_view name) const;
  void SetInteger(std::string_view name, int value);
  int GetInteger(std::string_view name) const;

  // Jumps to a state (name or "Layer.State") at once, without a cross-fade. layer -1: the first
  // layer that has the state. An unknown state is a warning and changes nothing.
  void Play(std::string_view state, int layer = -1, float normalizedTime = 0.f);

  float speed = 1.f;
  bool applyRootMotion = false;  // kept for the game's logic; clips carry no root motion
  CullingMode cullingMode = CullingMode::AlwaysAnimate;
  bool unscaledTime = false;
  // When set, the pose is written onto the bones below rig after every advance.
  Transform* rig = nullptr;

  int layerCount() const;
  int GetLayerIndex(std::string_view name) const;
  void SetLayerWeight(int layer, float weight);
  float GetLayerWeight(int layer) const;  // layer 0 always weighs 1 in the pose
  AnimatorStateInfo GetCurrentStateInfo(int layer) const;
  bool IsInState(int layer, std::string_view name) const;
  bool IsInTransition(int layer) const;

  // Back to the controller's defaults: default states at time 0, default weights, parameter
  // defaults. The rig keeps the rest pose it was bound with.
  void Rebind();
  // Advances by dt now (0 applies parameters, transitions and the pose at once). The frame's
  // own Update stays the component's: animators advance in AnimationSystem::Step.
  using Component::Update;
  void Update(float dt);
  // Whether the culling mode lets this animator advance (any renderer at or below it visible).
  bool ShouldAdvance() const;

  // A named curve of the current states, blended like the pose; false when no state has it.
  bool GetCurve(std::string_view name, Vec4& out) const;

 private:
  friend class AnimationSystem;
  friend struct AnimationPose;
  struct LayerState {
    int state = -1;
    double time = 0.0;  // normalised
    int previous = -1;  // cross-fading from
    double previousTime = 0.0;
    float fade = 0.f;  // seconds into the cross-fade
    float fadeDuration = 0.f;
    float weight = 1.f;
    bool fresh = true;  // events at `time` itself are still due
    unsigned entries = 0;
  };
  struct BoneBinding {
    Transform* bone;
    Vec3 restPosition;
    Quat restRotation;
    Vec3 restScale;
  };
  void Advance(float dt);
  void AdvanceLayer(int index, float dt);
  void Enter(LayerState& l, int state, float normalizedTime);
  bool Holds(const AnimTransition& t) const;
  void Fire(const AnimTransition& t, LayerState& l);
  int Parameter(std::string_view name, const char* use) const;
  void Deliver(const std::string& op);
  float FadeWeight(const LayerState& l) const;

  std::shared_ptr<const AnimatorController> controller_;
  std::vector<LayerState> layers_;
  std::vector<float> values_;
  // Rig binding, rebuilt when the rig or controller changes.
  std::vector<BoneBinding> bindings_;
  const Transform* boundRig_ = nullptr;
  const AnimatorController* boundController_ = nullptr;
};
