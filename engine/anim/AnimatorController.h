// A state machine as content: parameters, layers of states, transitions and animation events,
// and optional clip tracks that pose a procedural rig. Read from JSON (docs/animation.md has the
// format) or built in code, then shared, immutable, by every Animator that uses it.
//
// Times: clip lengths and transition durations are seconds; key, event and exit times are
// normalised (0 = the clip's start, 1 = its end).
#pragma once

#include <cstdint>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"

struct AnimKey {
  float t = 0.f;
  Vec3 rotation{0.f};  // local Euler angles, degrees
  Vec3 position{0.f};
  Vec3 scale{1.f};
};

struct AnimTrack {
  enum Channel : uint8_t { Rotation = 1, Position = 2, Scale = 4 };
  int bone = -1;              // index into AnimatorController::bones
  uint8_t channels = 0;       // the channels the keys set; others keep the bone's rest value
  std::vector<AnimKey> keys;  // sorted by t
};

struct AnimCurveKey {
  float t = 0.f;
  Vec4 value{0.f};
};

struct AnimCurve {
  int curve = -1;  // index into AnimatorController::curves
  std::vector<AnimCurveKey> keys;
};

struct AnimEvent {
  float time = 0.f;  // normalised, within one cycle of the clip
  std::string op;    // operation name (EZ_OPS) on the animator's object
};

struct AnimState {
  std::string name;
  float length = 1.f;  // seconds
  bool loop = false;
  float speed = 1.f;
  std::vector<AnimTrack> tracks;
  std::vector<AnimCurve> curves;
  std::vector<AnimEvent> events;
  // Filled by Finalize: track / curve index per bone / curve, -1 when the state has none.
  std::vector<int> trackOfBone;
  std::vector<int> curveOfName;
};

struct AnimParameter {
  enum class Type { Trigger, Bool, Float, Int };
  std::string name;
  Type type = Type::Trigger;
  float defaultValue = 0.f;
};

struct AnimCondition {
  enum class Mode { If, IfNot, Greater, Less, Equals, NotEqual };
  int parameter = -1;
  Mode mode = Mode::If;
  float threshold = 0.f;
};

struct AnimTransition {
  int from = -1;  // state index, -1: any state
  int to = 0;
  std::vector<AnimCondition> conditions;
  bool hasExitTime = false;
  float exitTime = 1.f;
  float duration = 0.f;              // seconds of cross-fade
  bool canTransitionToSelf = false;  // any-state transitions only
};

struct AnimLayer {
  std::string name;
  float defaultWeight = 1.f;
  int defaultState = 0;
  std::vector<AnimState> states;
  std::vector<AnimTransition> transitions;  // any-state ones are tried before the others
};

class AnimatorController {
 public:
  std::string name;
  std::vector<AnimParameter> parameters;
  std::vector<AnimLayer> layers;
  std::vector<std::string> bones;   // every bone a track names
  std::vector<std::string> curves;  // every curve name

  int FindParameter(std::string_view n) const;
  int FindLayer(std::string_view n) const;
  // A state's name, or its full path "Layer.State".
  int FindState(int layer, std::string_view n) const;
  int FindBone(std::string_view n) const;
  int FindCurve(std::string_view n) const;

  // Builds the per-state lookups; call after filling a controller in code.
  void Finalize();

  // Reads the documented JSON. Every fault is one warning naming the controller and the part,
  // and that part is left out; what remains is usable.
  static std::shared_ptr<const AnimatorController> FromJson(const nlohmann::json& doc,
                                                            const std::string& name);
};
