// World values of a hierarchy are cached: every read here follows a change of an ancestor,
// after the stale value was read once, so a cache that missed the change shows.
#include <functional>

#include "tests/engine/PhysicsTestFixture.h"

namespace {

// A point of `t`'s own space taken up the chain by the local values alone, without matrices.
Vec3 ExpectedWorld(const Transform& t, Vec3 p) {
  // Starts with the object itself and ends after the root. At each level the point is scaled, then
  // rotated, then moved; another order would give a different place as soon as a parent is turned
  // or scaled.
  for (const Transform* at = &t; at; at = at->parent())
    p = at->localPosition() + at->localRotation() * (at->localScale() * p);
  return p;
}

Quat ExpectedRotation(const Transform& t) {
  Quat q = t.localRotation();
  // Each parent's rotation goes on the left, because it is applied after those below it.
  for (const Transform* at = t.parent(); at; at = at->parent()) q = at->localRotation() * q;
  return q;
}

void ExpectNear(const Vec3& got, const Vec3& want, const char* step) {
  EXPECT_NEAR(got.x, want.x, 1e-4f) << step;
  EXPECT_NEAR(got.y, want.y, 1e-4f) << step;
  EXPECT_NEAR(got.z, want.z, 1e-4f) << step;
}

class TransformHierarchy : public PhysicsFixture {
 protected:
  // Reads every world value of the child and grandchild (filling their caches) and checks them.
  void Check(const char* step) {
    // Besides checking, these reads fill the caches, so the next change in the test meets stored
    // values that have become wrong. Call it after each change for that reason.
    for (const Transform* t : {&child.transform, &grandchild.transform}) {
      ExpectNear(t->position(), ExpectedWorld(*t, Vec3(0.f)), step);
      ExpectNear(t->TransformPoint(Vec3(1.f, 2.f, 3.f)), ExpectedWorld(*t, Vec3(1.f, 2.f, 3.f)), step);
      // Takes the independently computed world point back into the object's space, which must give
      // the starting point again. It needs scales other than zero.
      ExpectNear(t->InverseTransformPoint(ExpectedWorld(*t, Vec3(1.f, 2.f, 3.f))), Vec3(1.f, 2.f, 3.f), step);
      const Quat q = ExpectedRotation(*t);
      // A quaternion and its negative are the same rotation, so a dot product of -1 is as good as
      // 1.
      EXPECT_NEAR(std::abs(glm::dot(t->rotation(), q)), 1.f, 1e-5f) << step;
      ExpectNear(t->forward(), q * math::Forward, step);
    }
  }

  // The order of these four matters: members are initialised from top to bottom, and `child` and
  // `grandchild` use the transforms declared above them.
  GameObject& parent = Object("parent", Vec3(1.f, 0.f, 0.f));
  GameObject& other = Object("other", Vec3(0.f, 5.f, -2.f));
  GameObject& child = Object("child", Vec3(0.f), &parent.transform);
  GameObject& grandchild = Object("grandchild", Vec3(0.f), &child.transform);
};

TEST_F(TransformHierarchy, ChildrenFollowEveryChangeOfAnAncestor) {
  child.transform.SetLocalPosition(Vec3(0.f, 0.f, 2.f));
  grandchild.transform.SetLocalPosition(Vec3(1.f, 0.f, 0.f));
  // The turn on the grandchild makes rotation order and the later uneven scale matter in the
  // checks.
  grandchild.transform.SetLocalEulerAngles(Vec3(0.f, 30.f, 0.f));
  other.transform.SetLocalEulerAngles(Vec3(0.f, 0.f, 45.f));
  Check("placed");
  ExpectNear(child.transform.position(), Vec3(1.f, 0.f, 2.f), "placed");

  parent.transform.SetPosition(Vec3(4.f, -1.f, 3.f));
  Check("parent moved");
  ExpectNear(child.transform.position(), Vec3(4.f, -1.f, 5.f), "parent moved");

  parent.transform.SetLocalEulerAngles(Vec3(0.f, 90.f, 0.f));
  Check("parent rotated");
  // A quarter turn about y takes the child's offset from +z to +x: (4, -1, 3) + (2, 0, 0) = (6,
  // -1, 3).
  ExpectNear(child.transform.position(), Vec3(6.f, -1.f, 3.f), "parent rotated");

  parent.transform.SetLocalScale(Vec3(2.f, 3.f, 0.5f));
  Check("parent scaled");
  // Scale acts on the local offset before the turn: 2 along z becomes 2 * 0.5 = 1, which then
  // points along x, so 4 + 1 = 5.
  ExpectNear(child.transform.position(), Vec3(5.f, -1.f, 3.f), "parent scaled");
  ExpectNear(grandchild.transform.lossyScale(), Vec3(2.f, 3.f, 0.5f), "parent scaled");

  // Keeping the world pose: the world values stay, the local ones are recomputed.
  const Vec3 world = grandchild.transform.position();
  child.transform.SetParent(&other.transform);
  Check("re-parented, world kept");
  ExpectNear(grandchild.transform.position(), world, "re-parented, world kept");
  // `other` has a scale of 1, so the child's own local scale has to take over what came from the
  // old parent.
  ExpectNear(child.transform.lossyScale(), Vec3(2.f, 3.f, 0.5f), "re-parented, world kept");

  // Keeping the local values: the new parent's pose now carries them.
  child.transform.SetParent(&parent.transform, false);
  Check("re-parented, local kept");
  // The child no longer hangs under `other`, so this move must leave it where it is.
  other.transform.SetPosition(Vec3(9.f));
  Check("old parent moved");

  // Without a parent the local values are the world values, and later moves of the old parent must
  // not reach it.
  child.transform.SetParent(nullptr);
  Check("detached");
  parent.transform.SetPosition(Vec3(-7.f, 0.f, 0.f));
  Check("former parent moved");
  ExpectNear(grandchild.transform.position(), ExpectedWorld(grandchild.transform, Vec3(0.f)), "former parent moved");
}

TEST_F(TransformHierarchy, ChildrenFollowAParentMovedByItsRigidBody) {
  auto& body = Body(parent, false);
  Sphere(parent, 0.5f);
  child.transform.SetLocalPosition(Vec3(0.f, 0.f, 2.f));
  grandchild.transform.SetLocalPosition(Vec3(1.f, 0.f, 0.f));
  Steps(1);
  body.SetVelocity(Vec3(3.f, 0.f, 0.f));
  // The spin about y swings the children around the body, so they have to follow its rotation as
  // well as its movement.
  body.SetAngularVelocity(Vec3(0.f, 2.f, 0.f));
  const Vec3 before = grandchild.transform.position();
  for (int i = 0; i < 20; ++i) {
    Steps(1);
    // Reads after each step fill the caches again, so each of the 20 steps must invalidate them
    // anew; one check at the end would miss that.
    Check("stepped");
  }
  // Shows that the loop tested something: with a body at rest, the checks would pass on stale
  // values too.
  EXPECT_GT(glm::length(grandchild.transform.position() - before), 1.f) << "the body moved it";
  ExpectNear(parent.transform.position(), body.position(), "body and transform agree");

  // Game code moving the body's transform is a teleport the next step takes over.
  parent.transform.SetPosition(Vec3(0.f, 20.f, 0.f));
  Check("teleported");
  Steps(1);
  Check("stepped after the teleport");
  // A step that went back to the body's old place would put it near y = 0; a single step from y =
  // 20 cannot fall a whole unit.
  EXPECT_GT(parent.transform.position().y, 19.f);
}

TEST_F(TransformHierarchy, ActiveAndEnabledFollowsTheObjectAndItsAncestors) {
  auto& box = Box(grandchild, Vec3(1.f));
  // The cases run in order on the same objects and each starts from the state the last one left,
  // so they cannot be reordered or run alone.
  struct Case {
    const char* step;
    std::function<void()> change;
    bool want;
  };
  const Case cases[] = {
      {"attached", [] {}, true},
      {"parent inactive", [&] { parent.SetActive(false); }, false},
      {"disabled under an inactive parent", [&] { box.SetEnabled(false); }, false},
      {"parent active, still disabled", [&] { parent.SetActive(true); }, false},
      {"enabled", [&] { box.SetEnabled(true); }, true},
      {"moved under an inactive object",
       [&] {
         // `other` stays inactive from here to the end of the test, which the object added last
         // depends on.
         other.SetActive(false);
         child.transform.SetParent(&other.transform);
       },
       false},
      {"moved back", [&] { child.transform.SetParent(&parent.transform); }, true},
      {"own object inactive", [&] { grandchild.SetActive(false); }, false},
      {"own object active", [&] { grandchild.SetActive(true); }, true},
  };
  for (const Case& c : cases) {
    c.change();
    EXPECT_EQ(box.isActiveAndEnabled(), c.want) << c.step;
    // Compares the answer with one put together from the separate flags, so a stored value that
    // missed a change shows up.
    EXPECT_EQ(box.isActiveAndEnabled(), box.enabled() && grandchild.activeInHierarchy()) << c.step;
  }
  // Here the component is created when its ancestor is already inactive, so there is no later
  // change that could correct a wrong starting value.
  GameObject& late = Object("late", Vec3(0.f), &other.transform);
  EXPECT_FALSE(Box(late, Vec3(1.f)).isActiveAndEnabled()) << "added under an inactive object";
}

}  // namespace
