/*
 * Turns an animator's layer states into local transforms for the bones of a rig. Bind resolves the
 * controller's bone names and remembers the rest poses; Apply then starts each bone from rest,
 * samples the current and previous state of the layers in play, mixes them and writes only what
 * differs. Bindings keep the order of the controller's bone list, and that shared index is how a
 * state finds its track.
 */
#include "engine/anim/AnimationPose.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/Transform.h"

namespace {

// Depth first, so when names repeat the first match in child order wins. A name with a slash is a
// path whose first part must be a child of root.
Transform* FindBone(Transform& root, std::string_view name) {
  if (name.empty() || root.gameObject().name == name) return &root;
  if (name.find('/') != std::string_view::npos) return root.Find(name);
  for (Transform* child : root.children())
    if (Transform* t = FindBone(*child, name)) return t;
  return nullptr;
}

struct LocalPose {
  Vec3 position;
  Quat rotation;
  Vec3 scale;
};

LocalPose Mix(const LocalPose& a, const LocalPose& b, float w) {
  return {glm::mix(a.position, b.position, w), math::Slerp(a.rotation, b.rotation, w),
          glm::mix(a.scale, b.scale, w)};
}

// The pose one state gives a bone: its track's channels over the rest pose; false without a track.
bool StatePose(const AnimState& s, double time, int bone, LocalPose& pose) {
  const int ti = s.trackOfBone[size_t(bone)];
  if (ti < 0) return false;
  AnimationPose::Sample(s.tracks[size_t(ti)], AnimationPose::ClipTime(time, s.loop), pose.position,
                        pose.rotation, pose.scale);
  return true;
}

}  // namespace

float AnimationPose::ClipTime(double t, bool loop) {
  // floor, not truncation, so negative times wrap as well: -0.25 gives 0.75 and 2.25 gives 0.25.
  if (loop) return float(t - std::floor(t));
  return float(t < 0.0 ? 0.0 : (t > 1.0 ? 1.0 : t));
}

// Writes only the channels the track has and leaves the other outputs as they came, which is how
// rest values survive in StatePose. With keys at 0.2 and 0.6, t = 0.3 gives f = 0.25; before the
// first key f clamps to 0, and past the last one b is a, so the end keys hold.
void AnimationPose::Sample(const AnimTrack& track, float t, Vec3& position, Quat& rotation, Vec3& scale) {
  const auto& k = track.keys;
  if (k.empty()) return;
  size_t i = 0;
  while (i + 1 < k.size() && k[i + 1].t <= t) ++i;
  const AnimKey& a = k[i];
  const AnimKey& b = i + 1 < k.size() ? k[i + 1] : a;
  const float span = b.t - a.t;
  const float f = span > 0.f ? math::Clamp01((t - a.t) / span) : 0.f;
  if (track.channels & AnimTrack::Rotation)
    rotation = math::Slerp(math::Euler(a.rotation), math::Euler(b.rotation), f);
  if (track.channels & AnimTrack::Position) position = glm::mix(a.position, b.position, f);
  if (track.channels & AnimTrack::Scale) scale = glm::mix(a.scale, b.scale, f);
}

Vec4 AnimationPose::Sample(const AnimCurve& curve, float t) {
  const auto& k = curve.keys;
  if (k.empty()) return Vec4(0.f);
  size_t i = 0;
  while (i + 1 < k.size() && k[i + 1].t <= t) ++i;
  const AnimCurveKey& a = k[i];
  const AnimCurveKey& b = i + 1 < k.size() ? k[i + 1] : a;
  const float span = b.t - a.t;
  return glm::mix(a.value, b.value, span > 0.f ? math::Clamp01((t - a.t) / span) : 0.f);
}

void AnimationPose::Bind(Animator& an, Transform& root) {
  const AnimatorController* c = an.controller_.get();
  if (!c || (an.boundRig_ == &root && an.boundController_ == c)) return;
  an.bindings_.clear();
  for (const std::string& name : c->bones) {
    Transform* t = FindBone(root, name);
    // A missing bone still gets an entry, with a null transform, to keep the indices in step with
    // the controller's bones.
    an.bindings_.push_back(t ? Animator::BoneBinding{t, t->localPosition(), t->localRotation(), t->localScale()}
                             : Animator::BoneBinding{nullptr, Vec3(0.f), Quat(1, 0, 0, 0), Vec3(1.f)});
  }
  an.boundRig_ = &root;
  an.boundController_ = c;
}

void AnimationPose::Apply(Animator& an, Transform& root) {
  const AnimatorController* c = an.controller_.get();
  if (!c) return;
  Bind(an, root);
  for (size_t b = 0; b < an.bindings_.size(); ++b) {
    const Animator::BoneBinding& bind = an.bindings_[b];
    if (!bind.bone) continue;
    const LocalPose rest{bind.restPosition, bind.restRotation, bind.restScale};
    // A bone that no layer animates ends as rest and is written back to it, undoing changes made
    // by other code.
    LocalPose result = rest;
    for (size_t li = 0; li < an.layers_.size(); ++li) {
      const Animator::LayerState& l = an.layers_[li];
      const float w = li == 0 ? 1.f : l.weight;
      if (l.state < 0 || w <= 0.f) continue;
      const auto& states = c->layers[li].states;
      LocalPose cur = rest, prev = rest;
      const bool hasCur = StatePose(states[size_t(l.state)], l.time, int(b), cur);
      const bool hasPrev =
          l.previous >= 0 && StatePose(states[size_t(l.previous)], l.previousTime, int(b), prev);
      // A layer leaves alone the bones neither of its states animates.
      if (!hasCur && !hasPrev) continue;
      // A state without a track for this bone contributes the rest pose, so the bone eases to or
      // from rest during a fade.
      const LocalPose layerPose = l.previous >= 0 ? Mix(prev, cur, an.FadeWeight(l)) : cur;
      // With rest 0, layer 0 giving 2 and layer 1 giving 4 at weight 0.25, the result goes 0, 2,
      // 2.5.
      result = Mix(result, layerPose, w);
    }
    // Unchanged bones are not touched: a write marks the transform moved for physics.
    Transform& t = *bind.bone;
    if (t.localPosition() != result.position) t.SetLocalPosition(result.position);
    if (t.localRotation() != result.rotation) t.SetLocalRotation(result.rotation);
    if (t.localScale() != result.scale) t.SetLocalScale(result.scale);
  }
}
