// Poses a procedural rig from an animator's states: every bone a clip track names is found below
// root by object name (depth first; root itself for the empty name; "a/b" as a path), and its
// local rotation, position and scale are written from the layers' samples (layer 0 fully, the
// others mixed in by weight, cross-fades mixed by their progress). Channels a state does not
// animate return to the bone's rest pose, taken when the rig was first bound.
// Binding allocates once per rig and controller (Animator::Rebind binds its rig ahead, so the
// first pose in a run allocates nothing); posing allocates nothing.
#pragma once

#include "engine/anim/Animator.h"

class Transform;

struct AnimationPose {
  static void Apply(Animator& animator, Transform& root);
  // Finds the controller's bones below root and takes their rest poses, unless already bound.
  static void Bind(Animator& animator, Transform& root);
  // One track at a normalised time of its clip (a looped clip wraps, others clamp).
  static void Sample(const AnimTrack& track, float t, Vec3& position, Quat& rotation, Vec3& scale);
  static Vec4 Sample(const AnimCurve& curve, float t);
  // The clip position of a normalised time: the fraction for loops, clamped to [0, 1] otherwise.
  static float ClipTime(double normalizedTime, bool loop);
};
