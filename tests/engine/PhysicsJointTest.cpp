#include "engine/physics/Joint.h"

#include "tests/engine/PhysicsTestFixture.h"

class PhysicsJointTest : public PhysicsFixture {
 protected:
  // A kinematic anchor at (0, 10, 0) and a ball hanging 1 below it on a joint at the anchor.
  void Hang() {
    GameObject& a = Object("Anchor", Vec3(0.f, 10.f, 0.f));
    Sphere(a, 0.3f);
    top = &Body(a, true);
    GameObject& b = Object("Ball", Vec3(0.f, 9.f, 0.f));
    Sphere(b, 0.3f);
    ball = &Body(b, false);
    joint = &b.AddComponent<Joint>();
    joint->connectedBody = top;
    joint->anchor = Vec3(0.f, 1.f, 0.f);  // the anchor body's origin, seen from the ball
  }
  float Gap() const {
    const Vec3 socket = top->position() + top->rotation() * joint->connectedAnchor;
    return glm::length(socket - (ball->position() + ball->rotation() * joint->anchor));
  }

  RigidBody* top = nullptr;
  RigidBody* ball = nullptr;
  Joint* joint = nullptr;
};

TEST_F(PhysicsJointTest, HangingBodyStaysAtTheSocketDistanceAndSwingsWithAMovingAnchor) {
  Hang();
  ball->SetVelocity(Vec3(4.f, 0.f, 0.f));  // swings instead of hanging still
  Steps(1);
  EXPECT_TRUE(joint->attached());
  EXPECT_NEAR(glm::length(joint->connectedAnchor), 0.f, 1e-5f);  // taken from the pose
  float lowest = 10.f;
  for (int i = 0; i < 300; ++i) {
    Steps(1);
    ASSERT_LT(Gap(), 0.01f) << "step " << i;
    EXPECT_NEAR(glm::length(ball->position() - top->position()), 1.f, 0.01f) << "step " << i;
    lowest = std::min(lowest, ball->position().y);
  }
  EXPECT_LT(lowest, 9.01f);  // it fell to the bottom of its swing, held up by the joint
  for (int i = 0; i < 60; ++i) {  // a kinematic anchor carries the ball along
    if (i < 30) top->MovePosition(Vec3(3.f * float(i + 1) / 30.f, 10.f, 0.f));
    Steps(1);
  }
  EXPECT_LT(Gap(), 0.02f);
  EXPECT_NEAR(glm::length(ball->position() - Vec3(3.f, 10.f, 0.f)), 1.f, 0.02f);
}

TEST_F(PhysicsJointTest, JoinedBodiesOverlapWithoutCollidingUnlessCollisionIsEnabled) {
  struct Case {
    bool first, later;  // enableCollision for the first 10 steps, then for 30
  };
  int n = 0;
  for (const Case c : {Case{false, false}, Case{true, true}, Case{false, true}}) {
    SCOPED_TRACE(n);
    // Two overlapping dynamic spheres in free fall, joined at a point off to one side:
    // colliding, they push each other apart by turning about it; not colliding, they fall
    // together untouched. Switched on between steps, collision counts from the next step.
    const float x = 10.f * float(n++);
    GameObject& a = Object("A", Vec3(x, 5.f, 0.f));
    Sphere(a, 0.5f);
    auto& ra = Body(a, false);
    auto& rec = a.AddComponent<ContactRecorder>();
    GameObject& b = Object("B", Vec3(x + 0.4f, 5.f, 0.f));
    Sphere(b, 0.5f);
    auto& rb = Body(b, false);
    auto& j = b.AddComponent<Joint>();
    j.connectedBody = &ra;
    j.anchor = Vec3(-1.f, 0.f, 0.f);
    j.enableCollision = c.first;
    Steps(10);
    EXPECT_EQ(rec.collisions > 0, c.first);
    j.enableCollision = c.later;
    Steps(30);
    EXPECT_EQ(rec.collisions > 0, c.later);
    const float spread = glm::length(rb.position() - ra.position());
    if (c.later) EXPECT_GT(spread, 0.45f);  // pushed apart
    else EXPECT_NEAR(spread, 0.4f, 1e-3f);
  }
}

TEST_F(PhysicsJointTest, EitherSideDestroyedFirstOrTheJointSwitchedOffLetsGo) {
  enum Case { BallDestroyed, AnchorDestroyed, BallDestroyedNow, AnchorDestroyedNow, JointDisabled, BallDeactivated };
  for (Case c : {BallDestroyed, AnchorDestroyed, BallDestroyedNow, AnchorDestroyedNow, JointDisabled, BallDeactivated}) {
    SCOPED_TRACE(int(c));
    Hang();
    Steps(3);
    ASSERT_TRUE(joint->attached());
    GameObject& ballObject = ball->gameObject();
    GameObject& topObject = top->gameObject();
    switch (c) {
      case BallDestroyed: world.Destroy(ballObject); break;
      case AnchorDestroyed: world.Destroy(topObject); break;
      case BallDestroyedNow: world.DestroyImmediate(ballObject); break;
      case AnchorDestroyedNow: world.DestroyImmediate(topObject); break;
      case JointDisabled: joint->SetEnabled(false); break;
      case BallDeactivated: ballObject.SetActive(false); break;
    }
    Steps(30);
    if (c == AnchorDestroyed || c == AnchorDestroyedNow) {
      EXPECT_EQ(joint->connectedBody, nullptr);
      EXPECT_FALSE(joint->attached());
      EXPECT_LT(ball->position().y, 7.5f);  // falls freely
    }
    if (c == JointDisabled) {
      EXPECT_FALSE(joint->attached());
      EXPECT_LT(ball->position().y, 7.5f);
      joint->SetEnabled(true);  // picks the ball up at the socket it had
      Steps(1);
      EXPECT_TRUE(joint->attached());
    }
    if (c == BallDeactivated) {
      EXPECT_FALSE(joint->attached());
      ballObject.SetActive(true);
      Steps(2);
      EXPECT_TRUE(joint->attached());
      EXPECT_LT(Gap(), 0.01f);
    }
    if (c != BallDestroyed && c != BallDestroyedNow) world.DestroyImmediate(ballObject);
    if (c != AnchorDestroyed && c != AnchorDestroyedNow) world.DestroyImmediate(topObject);
    Steps(2);
  }
}

TEST_F(PhysicsJointTest, KinematicSwitchKeepsTheSocket) {
  Hang();
  ball->isKinematic = true;  // both kinematic: nothing to solve, and nothing moves
  Steps(10);
  EXPECT_TRUE(joint->attached());
  EXPECT_NEAR(ball->position().y, 9.f, 1e-5f);
  ball->isKinematic = false;
  top->isKinematic = false;  // both dynamic: they fall together, joined
  ball->SetVelocity(Vec3(0.f, 0.f, 3.f));
  Steps(60);
  EXPECT_LT(top->position().y, 6.f);
  EXPECT_LT(Gap(), 0.01f);
}
