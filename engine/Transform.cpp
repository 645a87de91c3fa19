/*
 * Maintains the parent links and works out world poses from local ones on demand. Setters for
 * world values convert to local values and store those, and storing calls Touch, which clears the
 * cache bits of the whole subtree. The cached getters climb to the parent for a stale value, so
 * reading a leaf also refreshes the ancestors it depends on. A link has two sides, parent_ and the
 * parent's children_, and SetParent and DetachFromParent change both together.
 */
#include "engine/Transform.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/render/RenderWorld.h"

// Descends even when this transform is already stale, since changed and the revision must be
// raised for the descendants on each change.
void Transform::Touch() {
  changed = true;
  fresh_ = 0;
  ++revision_;
  for (Transform* c : children_) c->Touch();
}

void Transform::DetachFromParent() {
  if (parent_) std::erase(parent_->children_, this);
  parent_ = nullptr;
  Touch();
}

Mat4 Transform::localToWorld() const {
  if (!(fresh_ & FreshMatrix)) {
    const Mat4 local = math::Compose(localPosition_, localRotation_, localScale_);
    localToWorld_ = parent_ ? parent_->localToWorld() * local : local;
    fresh_ |= FreshMatrix;
  }
  return localToWorld_;
}

Mat4 Transform::worldToLocal() const {
  if (!(fresh_ & FreshInverse)) {
    worldToLocal_ = glm::inverse(localToWorld());
    fresh_ |= FreshInverse;
  }
  return worldToLocal_;
}

Vec3 Transform::position() const {
  return parent_ ? Vec3(parent_->localToWorld() * Vec4(localPosition_, 1.f)) : localPosition_;
}

Quat Transform::rotation() const {
  if (!(fresh_ & FreshRotation)) {
    rotation_ = parent_ ? parent_->rotation() * localRotation_ : localRotation_;
    fresh_ |= FreshRotation;
  }
  return rotation_;
}

// A plain product per axis that leaves rotation out, so under a rotated parent with uneven scale
// it is an approximation.
Vec3 Transform::lossyScale() const {
  if (!(fresh_ & FreshScale)) {
    lossyScale_ = parent_ ? parent_->lossyScale() * localScale_ : localScale_;
    fresh_ |= FreshScale;
  }
  return lossyScale_;
}

void Transform::SetPosition(const Vec3& p) {
  if (!parent_) {
    SetLocalPosition(p);
    return;
  }
  // A parent scaled to nothing (a hidden screen's content) maps every local point to one
  // place, so no local point reaches another: the local position stays as it was instead of
  // becoming the NaN of a singular inverse, which would stick after the parent grows again.
  const Vec3 local(parent_->worldToLocal() * Vec4(p, 1.f));
  if (!math::IsFinite(local)) return;
  SetLocalPosition(local);
}

void Transform::SetRotation(const Quat& q) {
  SetLocalRotation(parent_ ? glm::normalize(glm::inverse(parent_->rotation()) * q) : q);
}

void Transform::SetPositionAndRotation(const Vec3& p, const Quat& q) {
  SetPosition(p);
  SetRotation(q);
}

void Transform::LookAt(const Vec3& target, const Vec3& up) {
  SetRotation(math::LookRotation(target - position(), up));
}

bool Transform::IsChildOf(const Transform& other) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == &other) return true;
  return false;
}

int Transform::GetSiblingIndex() const {
  if (!parent_) return 0;
  const auto& s = parent_->children_;
  return int(std::find(s.begin(), s.end(), this) - s.begin());
}

// Takes the first child that matches each name and does not go back to try a later one of the same
// name; an empty path gives this transform.
Transform* Transform::Find(std::string_view path) const {
  const Transform* at = this;
  while (!path.empty()) {
    const size_t slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    const Transform* next = nullptr;
    for (Transform* c : at->children_)
      if (c->object_->name == part) {
        next = c;
        break;
      }
    if (!next) return nullptr;
    at = next;
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
  }
  return const_cast<Transform*>(at);
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  // IsChildOf is true for the transform itself, so this refuses self-parenting as well as a loop
  // through a descendant.
  if (parent == parent_ || (parent && parent->IsChildOf(*this))) return;
  // Before the move: what such a renderer starts from is where it stood at the last pass.
  if (parent) object_->world().render().WatchUnder(*parent, *object_);
  // Read while the old parent is still linked; afterwards the same local values would give another
  // pose.
  const Vec3 p = position();
  const Quat q = rotation();
  const Vec3 s = lossyScale();
  DetachFromParent();
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
  ++object_->world().hierarchyRevision_;
  if (worldPositionStays) {
    const Vec3 ps = parent_ ? parent_->lossyScale() : Vec3(1.f);
    // World scale 2 under a parent of scale 4 becomes local 0.5. On an axis where the parent's
    // scale is 0 the world scale is taken over as it is, which avoids a division by zero.
    localScale_ = Vec3(ps.x != 0 ? s.x / ps.x : s.x, ps.y != 0 ? s.y / ps.y : s.y, ps.z != 0 ? s.z / ps.z : s.z);
    SetPosition(p);
    SetRotation(q);
  }
  Touch();
  object_->RefreshActive();
}
