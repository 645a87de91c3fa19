// Position, rotation and scale in a parent hierarchy. Local values are stored; world values
// are cached: a change of local values or parent marks the transform and its descendants
// stale, and a read recomputes a stale value once from the parent's (renderers, colliders and
// the camera read the same transforms many times a frame).
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/Math.h"

class GameObject;

class Transform {
 public:
  explicit Transform(GameObject& owner) : object_(&owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject& gameObject() const { return *object_; }
  Transform* parent() const { return parent_; }
  // Keeps the world pose when worldPositionStays, else keeps the local values.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  const std::vector<Transform*>& children() const { return children_; }
  int childCount() const { return int(children_.size()); }
  Transform* GetChild(int i) const { return children_[size_t(i)]; }
  Transform* Find(std::string_view path) const;  // "a/b/c" below this transform
  bool IsChildOf(const Transform& other) const;  // true for itself too
  int GetSiblingIndex() const;

  const Vec3& localPosition() const { return localPosition_; }
  const Quat& localRotation() const { return localRotation_; }
  const Vec3& localScale() const { return localScale_; }
  void SetLocalPosition(const Vec3& p) { localPosition_ = p; Touch(); }
  void SetLocalRotation(const Quat& q) { localRotation_ = q; Touch(); }
  void SetLocalScale(const Vec3& s) { localScale_ = s; Touch(); }
  Vec3 localEulerAngles() const { return math::EulerAngles(localRotation_); }
  void SetLocalEulerAngles(const Vec3& deg) { SetLocalRotation(math::Euler(deg)); }

  Vec3 position() const;
  Quat rotation() const;
  Vec3 lossyScale() const;
  void SetPosition(const Vec3& p);
  void SetRotation(const Quat& q);
  void SetPositionAndRotation(const Vec3& p, const Quat& q);
  Vec3 eulerAngles() const { return math::EulerAngles(rotation()); }
  void SetEulerAngles(const Vec3& deg) { SetRotation(math::Euler(deg)); }

  Vec3 forward() const { return rotation() * math::Forward; }
  Vec3 right() const { return rotation() * math::Right; }
  Vec3 up() const { return rotation() * math::Up; }

  Mat4 localToWorld() const;
  Mat4 worldToLocal() const;
  Vec3 TransformPoint(const Vec3& p) const { return Vec3(localToWorld() * Vec4(p, 1.f)); }
  Vec3 InverseTransformPoint(const Vec3& p) const { return Vec3(worldToLocal() * Vec4(p, 1.f)); }
  Vec3 TransformDirection(const Vec3& d) const { return rotation() * d; }
  void Translate(const Vec3& worldDelta) { SetPosition(position() + worldDelta); }
  void Rotate(const Vec3& localEulerDeg) { SetLocalRotation(localRotation_ * math::Euler(localEulerDeg)); }
  void LookAt(const Vec3& target, const Vec3& up = math::Up);

  // Raised on every change of this transform or an ancestor; physics uses it to tell a
  // teleport by game code from its own writes. Cleared by whoever consumes it.
  bool changed = true;
  // Counts those changes, for readers that keep something worked out from the world values
  // and would otherwise work it out again every frame.
  std::uint64_t revision() const { return revision_; }

 private:
  friend class GameObject;
  friend class World;
  // Which cached world values are current.
  enum Fresh : std::uint8_t { FreshMatrix = 1, FreshInverse = 2, FreshRotation = 4, FreshScale = 8 };
  void Touch();
  void DetachFromParent();
  // Read for every object every frame (physics, visibility): next to `changed` and the
  // object's layer, in the first cache line of the object.
  mutable std::uint8_t fresh_ = 0;
  std::uint64_t revision_ = 0;
  GameObject* object_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  Vec3 localPosition_{0.f};
  Quat localRotation_{1.f, 0.f, 0.f, 0.f};
  Vec3 localScale_{1.f};
  mutable Mat4 localToWorld_{1.f};
  mutable Mat4 worldToLocal_{1.f};
  mutable Quat rotation_{1.f, 0.f, 0.f, 0.f};
  mutable Vec3 lossyScale_{1.f};
};
