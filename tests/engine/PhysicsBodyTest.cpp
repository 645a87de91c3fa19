/*
 * Checks how rigid bodies and their colliders answer game code: forces, explosions, teleports,
 * kinematic switches, frozen axes, scaling, mesh hulls and parenting. The tests build objects
 * through the fixture's helpers, take fixed steps of 0.02 s and compare the transform, the
 * velocity or a ray's hit with a value worked out from the inputs. A velocity can be read back as
 * soon as a force is added, but a pose needs a step in between, because the step is what moves the
 * body and writes its result to the transform.
 */
#include "tests/engine/PhysicsTestFixture.h"

#include <btBulletDynamicsCommon.h>

#include <cstring>

#include "engine/physics/BulletMath.h"

namespace {

class PhysicsBodies : public PhysicsFixture {};

// The kept rotation follows every turn, a turn about x that leaves the basis' first row as it
// was among them, bit for bit as Bullet takes it from the basis.
TEST_F(PhysicsBodies, RotationIsTheBasisOwnBitForBitThroughEveryTurn) {
  GameObject& o = Object("turned", Vec3(0.f));
  RigidBody& body = Body(o, true);
  Sphere(o, 0.5f);
  Steps(1);
  int i = 0;
  for (const Quat& q : {Quat(1.f, 0.f, 0.f, 0.f), glm::angleAxis(0.3f, Vec3(1.f, 0.f, 0.f)),
                        glm::angleAxis(0.3f, Vec3(1.f, 0.f, 0.f)), glm::angleAxis(2.f, glm::normalize(Vec3(1.f, 1.f, 0.f)))}) {
    body.SetRotation(q);
    btQuaternion fresh;
    // The expected value goes through a matrix and back, as that round trip can change the last
    // bits; comparing with q itself would be a different test.
    btMatrix3x3(bt::From(glm::normalize(q))).getRotation(fresh);
    const Quat kept = body.rotation(), expected = bt::To(fresh);
    // Comparing bytes is stricter than ==, which would let 0 and -0 pass as equal.
    EXPECT_EQ(std::memcmp(&kept, &expected, sizeof kept), 0) << i;
    Steps(1);
    const Quat stepped = body.rotation();
    // A step without a new turn must leave the kept rotation as it was, down to the last bit.
    EXPECT_EQ(std::memcmp(&stepped, &kept, sizeof kept), 0) << i++;
  }
}

TEST_F(PhysicsBodies, VelocityChangeIsIndependentOfMassAndImpulseIsNot) {
  for (float mass : {0.1f, 1.f, 50.f}) {
    // Spaced by mass, at z = 1, 10 and 500, so that the bodies left over from earlier rounds do
    // not touch the new one.
    GameObject& o = Object("o", Vec3(0.f, 0.f, 10.f * mass));
    auto& body = Body(o, false, false);
    body.mass = mass;
    Sphere(o, 0.5f);
    Steps(1);
    body.AddForce(Vec3(0.f, 0.f, 5.f), ForceMode::VelocityChange);
    EXPECT_FLOAT_EQ(body.velocity().z, 5.f) << mass;
    body.AddForce(Vec3(0.f, 0.f, 5.f), ForceMode::Impulse);
    // The impulse is divided by the mass: 5 adds 50 to a mass of 0.1, giving 55, but only 0.1 to a
    // mass of 50, giving 5.1.
    EXPECT_FLOAT_EQ(body.velocity().z, 5.f + 5.f / mass) << mass;
    const float z = o.transform.position().z;
    Steps(1);
    // The new velocity counts in full in the very next step: 55 * 0.02 = 1.1 for the lightest
    // body.
    EXPECT_NEAR(o.transform.position().z - z, (5.f + 5.f / mass) * Clock::FixedStep, 1e-4f) << mass;
  }
}

TEST_F(PhysicsBodies, KinematicBodiesIgnoreForces) {
  GameObject& o = Object("o", Vec3(0.f));
  auto& body = Body(o, true);
  Sphere(o, 0.5f);
  Steps(1);
  body.AddForce(Vec3(0.f, 0.f, 5.f), ForceMode::VelocityChange);
  Steps(5);
  EXPECT_EQ(o.transform.position(), Vec3(0.f));
  EXPECT_EQ(body.velocity(), Vec3(0.f));
}

TEST_F(PhysicsBodies, ExplosionPushFallsLinearlyToZeroAtItsRadius) {
  struct Case {
    float distance;
    float expected;
  };
  const float strength = 20.f, radius = 10.f;
  // The push is strength * (1 - distance / radius): at 2.5 it is 20 * 0.75 = 15, at 9 it is 20 *
  // 0.1 = 2. At 12 the formula would turn negative and pull the body in, so it has to stop at
  // zero.
  for (const Case& k : {Case{2.5f, 15.f}, Case{5.f, 10.f}, Case{9.f, 2.f}, Case{10.f, 0.f}, Case{12.f, 0.f}}) {
    GameObject& o = Object("o", Vec3(k.distance, 0.f, 100.f * k.distance));
    auto& body = Body(o, false, false);
    Sphere(o, 0.5f);
    Steps(1);
    // The centre shares the body's y and z, which leaves x as the only direction to be pushed in.
    // The growing z keeps the rounds' bodies apart.
    body.AddExplosionForce(strength, Vec3(0.f, 0.f, 100.f * k.distance), radius);
    EXPECT_NEAR(glm::length(body.velocity()), k.expected, 1e-4f) << k.distance;
    EXPECT_NEAR(body.velocity().x, k.expected, 1e-4f) << "pushed straight away";
  }
}

TEST_F(PhysicsBodies, ExplosionUpwardsModifierLifts) {
  GameObject& o = Object("o", Vec3(3.f, 0.f, 0.f));
  auto& body = Body(o, false, false);
  Sphere(o, 0.5f);
  Steps(1);
  // The lift moves the centre down for the direction only. The strength still uses the true
  // distance of 3, so 10 * (1 - 3 / 6) = 5; measured from the lowered centre, 4.24 away, it would
  // be about 2.9. The direction from (0, -3, 0) to (3, 0, 0) is the diagonal, hence equal x and y.
  body.AddExplosionForce(10.f, Vec3(0.f), 6.f, 3.f);
  const Vec3 v = body.velocity();
  EXPECT_NEAR(glm::length(v), 5.f, 1e-4f) << "fall-off measured from the true centre";
  EXPECT_NEAR(v.x, v.y, 1e-4f) << "direction from a centre 3 below";
}

TEST_F(PhysicsBodies, DynamicBodyFallsAndWritesItsPoseBack) {
  GameObject& o = Object("o", Vec3(0.f, 100.f, 0.f));
  auto& body = Body(o, false);
  body.interpolate = true;
  Sphere(o, 0.5f);
  Steps(50);
  // Semi-implicit Euler: y drops by g dt^2 n(n+1)/2 after n steps.
  EXPECT_NEAR(o.transform.position().y, 100.f - 9.81f * 0.0004f * 50.f * 51.f / 2.f, 1e-3f);
  EXPECT_NEAR(body.velocity().y, -9.81f, 1e-3f);
  EXPECT_FALSE(o.transform.changed) << "the body's own write is not a teleport";
  // Halfway between the last two poses. The final step fell 9.81 * 0.02 = 0.196, so the middle
  // lies 0.098 above the current position.
  const Vec3 half = body.interpolatedPosition(0.5f);
  EXPECT_NEAR(half.y, o.transform.position().y + 0.5f * 9.81f * Clock::FixedStep, 1e-3f);
}

TEST_F(PhysicsBodies, SettingTheTransformTeleportsAndKeepsVelocity) {
  GameObject& o = Object("o", Vec3(0.f));
  auto& body = Body(o, false, false);
  Sphere(o, 0.5f);
  Steps(1);
  body.SetVelocity(Vec3(1.f, 0.f, 0.f));
  o.transform.SetPosition(Vec3(0.f, 0.f, 50.f));
  Steps(1);
  EXPECT_NEAR(o.transform.position().z, 50.f, 1e-5f);
  // The kept velocity goes on from the new place within the same step: 1 * 0.02 along x.
  EXPECT_NEAR(o.transform.position().x, Clock::FixedStep, 1e-5f);
  EXPECT_NEAR(body.position().z, 50.f, 1e-5f);

  // A static collider moved by game code is found at its new place.
  GameObject& wall = Object("wall", Vec3(0.f, 0.f, -50.f));
  Box(wall, Vec3(1.f));
  Steps(1);
  // There is no body to carry this move, so the collider itself has to follow its transform. Its
  // top face is then at -19.5, which is 9.5 below the start of the ray.
  wall.transform.SetPosition(Vec3(0.f, -20.f, 0.f));
  Steps(1);
  RaycastHit hit;
  ASSERT_TRUE(physics.Raycast(Vec3(0.f, -10.f, 0.f), -math::Up, hit, 20.f));
  EXPECT_EQ(hit.gameObject, &wall);
  EXPECT_NEAR(hit.distance, 9.5f, 1e-3f);
}

TEST_F(PhysicsBodies, SwitchingKinematicStopsAndRestartsTheBody) {
  GameObject& o = Object("o", Vec3(0.f, 10.f, 0.f));
  auto& body = Body(o, false);
  Sphere(o, 0.5f);
  Steps(10);
  const float y = o.transform.position().y;
  EXPECT_LT(y, 10.f);
  body.isKinematic = true;
  Steps(10);
  // Exact equality, since a kinematic body must not drift at all under gravity.
  EXPECT_EQ(o.transform.position().y, y);
  body.isKinematic = false;
  // Set before any step has seen the switch back to dynamic, so applying the switch must not wipe
  // the velocity: 50 * 0.02 = 1.
  body.SetVelocity(Vec3(0.f, 0.f, 50.f));
  Steps(1);
  EXPECT_NEAR(o.transform.position().z, 1.f, 1e-4f) << "made dynamic and launched in one frame";
}

// A kinematic body moved back by game code (a runner reset to its start) is teleported, not
// swept: it reports no velocity from the jump, which game code would read and build on.
TEST_F(PhysicsBodies, ATeleportedKinematicBodyGainsNoVelocity) {
  // Covers a body that was kinematic all along and one that was still moving by itself until the
  // frame of the jump.
  for (bool madeKinematicThatFrame : {false, true}) {
    SCOPED_TRACE(madeKinematicThatFrame);
    GameObject& o = Object("o", Vec3(0.f, 0.f, 100.f));
    auto& body = Body(o, !madeKinematicThatFrame, false);
    Sphere(o, 0.5f);
    Steps(1);
    body.SetVelocity(Vec3(0.f, 0.f, 50.f));
    Steps(1);
    body.isKinematic = true;
    // Taken as a sweep, a jump of 100 in one step of 0.02 s would read as a speed of about 5000.
    o.transform.SetPosition(Vec3(0.f));
    Steps(1);
    EXPECT_NEAR(body.position().z, 0.f, 1e-5f);
    EXPECT_EQ(body.velocity(), Vec3(0.f));
    // Removed because the next round moves its own sphere to this same origin.
    world.DestroyImmediate(o);
  }
}

TEST_F(PhysicsBodies, FrozenAxesStayStill) {
  GameObject& o = Object("o", Vec3(0.f, 10.f, 0.f));
  auto& body = Body(o, false);
  body.constraints = FreezePositionY | FreezeRotation;
  Sphere(o, 0.5f);
  Steps(10);
  body.AddForce(Vec3(1.f, 5.f, 0.f), ForceMode::VelocityChange);
  body.AddTorque(Vec3(3.f, 0.f, 0.f), ForceMode::VelocityChange);
  Steps(10);
  EXPECT_FLOAT_EQ(o.transform.position().y, 10.f);
  // The free axis still moves, 1 * 10 * 0.02 = 0.2, while gravity, the upward push and the torque
  // all come to nothing.
  EXPECT_NEAR(o.transform.position().x, 0.2f, 1e-4f);
  EXPECT_EQ(body.angularVelocity(), Vec3(0.f));
}

TEST_F(PhysicsBodies, ScaleAndCentreShapeTheCollider) {
  GameObject& o = Object("o", Vec3(0.f));
  o.transform.SetLocalScale(Vec3(2.f, 4.f, 2.f));
  auto& box = Box(o, Vec3(1.f));
  box.SetCenter(Vec3(0.f, 1.f, 0.f));  // scaled: 4 up
  GameObject& capsuleObject = Object("capsule", Vec3(10.f, 0.f, 0.f));
  auto& capsule = capsuleObject.AddComponent<CapsuleCollider>();
  capsule.SetDirection(2);  // 2 long along z, radius 0.5
  Steps(1);
  RaycastHit hit;
  ASSERT_TRUE(physics.Raycast(Vec3(0.f, 20.f, 0.f), -math::Up, hit, 40.f));
  EXPECT_NEAR(hit.point.y, 6.f, 1e-3f);  // 4 + half of the 4-high box
  EXPECT_NEAR(hit.normal.y, 1.f, 1e-4f);
  // The ray runs along the capsule's axis and meets its round end at z = 1, half of the full
  // length of 2. The ends are thus part of the length, not added to it.
  ASSERT_TRUE(physics.Raycast(Vec3(10.f, 0.f, 20.f), -math::Forward, hit, 40.f));
  EXPECT_NEAR(hit.point.z, 1.f, 1e-3f);
  // A later change of scale must reshape the box and move its centre too: the centre is now 1 up
  // and the half height 0.5, so the top is at 1.5.
  o.transform.SetLocalScale(Vec3(1.f));
  Steps(1);
  ASSERT_TRUE(physics.Raycast(Vec3(0.f, 20.f, 0.f), -math::Up, hit, 40.f));
  EXPECT_NEAR(hit.point.y, 1.5f, 1e-3f);
}

TEST_F(PhysicsBodies, ConvexMeshColliderTakesTheHullOfItsPoints) {
  GameObject& o = Object("o", Vec3(0.f));
  auto& mesh = o.AddComponent<MeshCollider>();
  // Four corners of a base, an apex at 2 and a point inside the pyramid, which is counted but does
  // not shape the hull.
  mesh.SetPoints({Vec3(-1.f, 0.f, -1.f), Vec3(1.f, 0.f, -1.f), Vec3(1.f, 0.f, 1.f), Vec3(-1.f, 0.f, 1.f),
                  Vec3(0.f, 2.f, 0.f), Vec3(0.f, 0.5f, 0.f)});
  EXPECT_EQ(mesh.pointCount(), 6);
  Steps(1);
  RaycastHit hit;
  ASSERT_TRUE(physics.Raycast(Vec3(0.f, 10.f, 0.f), -math::Up, hit, 20.f));
  EXPECT_NEAR(hit.point.y, 2.f, 0.02f);  // the apex, within the hull's margin
  Log::StartCapture();
  // An empty set is logged and leaves one point in the collider instead of none.
  mesh.SetPoints(nullptr, 0);
  Log::StopCapture();
  EXPECT_TRUE(Log::CapturedContains("got no points"));
  EXPECT_EQ(mesh.pointCount(), 1);
}

TEST_F(PhysicsBodies, DynamicBodiesPushEachOtherKinematicPushesDynamic) {
  GameObject& ground = Object("ground", Vec3(0.f, -0.5f, 0.f));
  Box(ground, Vec3(100.f, 1.f, 100.f));
  GameObject& pusher = Object("pusher", Vec3(0.f, 0.5f, 0.f));
  auto& pushBody = Body(pusher, true);
  Box(pusher, Vec3(1.f));
  GameObject& crate = Object("crate", Vec3(0.f, 0.5f, 2.f));
  Body(crate, false);
  Box(crate, Vec3(1.f));
  Steps(5);
  for (int i = 1; i <= 50; ++i) {
    // MovePosition carries the pusher 0.1 per step, which is 5 units per second, so the crate is
    // hit by a moving body. It is reached when the pusher's centre is at about z = 1.
    pushBody.MovePosition(Vec3(0.f, 0.5f, 0.1f * float(i)));
    Steps(1);
  }
  // Two unit boxes that touch have centres 1 apart, so the crate should be near 6 or beyond; 5.5
  // leaves room for some overlap.
  EXPECT_GT(crate.transform.position().z, 5.5f) << "swept ahead of the pusher at z = 5";
}

TEST_F(PhysicsBodies, CollidersJoinTheBodyTheyAreParentedTo) {
  GameObject& carrier = Object("carrier", Vec3(0.f, 10.f, 0.f));
  auto& body = Body(carrier, false);
  Sphere(carrier, 0.5f);
  GameObject& loose = Object("loose", Vec3(3.f, 10.f, 0.f));
  auto& box = Box(loose, Vec3(1.f));
  Steps(1);
  // With no body on its object or above it, the box counts as static.
  EXPECT_EQ(box.attachedRigidbody(), nullptr);
  loose.transform.SetParent(&carrier.transform);
  Steps(10);
  EXPECT_EQ(box.attachedRigidbody(), &body);
  EXPECT_NEAR(loose.transform.position().x - carrier.transform.position().x, 3.f, 1e-4f);
  // This also shows that parenting keeps the world position: had (3, 10, 0) been taken as local,
  // the box would be near y = 20.
  EXPECT_LT(loose.transform.position().y, 10.f) << "falls with its body";
  RaycastHit hit;
  ASSERT_TRUE(physics.Raycast(Vec3(3.f, 20.f, 0.f), -math::Up, hit, 40.f));
  EXPECT_EQ(hit.collider, &box);
  EXPECT_EQ(hit.rigidbody, &body);

  // Destroy waits for the end of the frame, and the child goes with its parent, so afterwards the
  // ray that hit the box finds nothing.
  world.Destroy(carrier);
  Steps(2);
  EXPECT_FALSE(physics.Raycast(Vec3(3.f, 20.f, 0.f), -math::Up, hit, 40.f));
}

}  // namespace
