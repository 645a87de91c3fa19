/*
 * Casts rays down through a small stack of boxes and checks what PhysicsWorld::Raycast reports:
 * which layers the mask lets through, how hits are ordered and cut off, and which collider and
 * body a hit names. The fixture's SetUp builds the stack and steps once, so a test can cast at
 * once. Tests that add, move or resize colliders step again before they cast.
 */
#include "tests/engine/PhysicsTestFixture.h"

namespace {

class PhysicsRaycast : public PhysicsFixture {
 protected:
  // Three floors below the origin at depths 1, 2 and 3 on layers 8, 9 and 10, and a trigger.
  void SetUp() override {
    for (int i = 0; i < 3; ++i) {
      floors[i] = &Object("floor", Vec3(0.f, -float(i + 1), 0.f));
      floors[i]->layer = 8 + i;
      Box(*floors[i], Vec3(10.f, 0.1f, 10.f));
    }
    // Lies between the origin and the first floor, so a ray from the origin that counts triggers
    // must meet it before any floor.
    zone = &Object("zone", Vec3(0.f, -0.5f, 0.f));
    Box(*zone, Vec3(10.f, 0.1f, 10.f), true);
    Steps(1);
  }
  GameObject* floors[3] = {};
  GameObject* zone = nullptr;
};

TEST_F(PhysicsRaycast, MaskSelectsLayersIntoAOneEntryBuffer) {
  struct Case {
    uint32_t mask;
    GameObject* expected;
  };
  // With layers 9 and 10 both let through, the one entry must go to the nearer floor, at depth 2.
  // No floor is on layer 3, so that mask finds nothing.
  for (const Case& k : {Case{PhysicsWorld::AllLayers, floors[0]}, Case{1u << 9, floors[1]},
                        Case{(1u << 10) | (1u << 9), floors[1]}, Case{1u << 10, floors[2]}, Case{1u << 3, nullptr}}) {
    RaycastHit buffer[1];
    const int n = physics.Raycast(Vec3(0.f), -math::Up, buffer, 1, 10.f, k.mask);
    EXPECT_EQ(n, k.expected ? 1 : 0) << k.mask;
    if (n == 1) {
      EXPECT_EQ(buffer[0].gameObject, k.expected) << k.mask;
    }
  }
}

TEST_F(PhysicsRaycast, AStaticColliderMovedOrResizedByGameCodeIsFoundWhereItNowIs) {
  GameObject& wall = Object("wall", Vec3(30.f, 0.f, 0.f));
  BoxCollider& box = Box(wall, Vec3(1.f));
  Steps(3);
  RaycastHit hit;
  auto down = [&](float x) { return physics.Raycast(Vec3(x, 5.f, 0.f), -math::Up, hit, 10.f) && hit.gameObject == &wall; };
  ASSERT_TRUE(down(30.f));
  wall.transform.SetPosition(Vec3(50.f, 0.f, 0.f));
  Steps(1);
  EXPECT_FALSE(down(30.f));
  EXPECT_TRUE(down(50.f)) << "moved";
  box.SetSize(Vec3(8.f, 1.f, 1.f));
  Steps(1);
  // 8 wide around x = 50, the box now spans 46 to 54; at its old width of 1 it ended at 50.5.
  EXPECT_TRUE(down(53.5f)) << "resized";
}

TEST_F(PhysicsRaycast, AKinematicBodyStandingStillIsFoundWhereItsResizedOrMovedPartsNowAre) {
  GameObject& pole = Object("pole", Vec3(30.f, 0.f, 0.f));
  Body(pole, true);
  SphereCollider& ball = Sphere(pole, 0.5f);
  GameObject& crate = Object("crate", Vec3(60.f, 0.f, 0.f));
  Body(crate, true);
  Box(crate, Vec3(1.f));
  GameObject& part = Object("part", Vec3(61.f, 0.f, 0.f), &crate.transform);
  Box(part, Vec3(1.f));
  Steps(3);
  RaycastHit hit;
  auto down = [&](float x, const GameObject& o) {
    return physics.Raycast(Vec3(x, 5.f, 0.f), -math::Up, hit, 10.f) && hit.gameObject == &o;
  };
  ASSERT_TRUE(down(30.f, pole));
  ASSERT_TRUE(down(61.f, part));
  ball.SetRadius(3.f);
  part.transform.SetLocalPosition(Vec3(6.f, 0.f, 0.f));
  Steps(1);
  // A radius of 3 around x = 30 reaches 33, while the old 0.5 ended at 30.5.
  EXPECT_TRUE(down(32.5f, pole)) << "resized";
  // Local x 6 under the crate at 60 puts the part at 66, though the crate's own body never moved.
  EXPECT_TRUE(down(66.f, part)) << "a part moved";
}

TEST_F(PhysicsRaycast, HitsComeNearestFirstWithinTheDistance) {
  RaycastHit buffer[8];
  ASSERT_EQ(physics.Raycast(Vec3(0.f), -math::Up, buffer, 8, 10.f), 3);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(buffer[i].gameObject, floors[i]);
    // A floor is 0.1 thick, so its top lies 0.05 above its centre: distances 0.95, 1.95 and 2.95.
    // A range of 1.5 therefore reaches only the first.
    EXPECT_NEAR(buffer[i].distance, float(i + 1) - 0.05f, 1e-3f);
    EXPECT_NEAR(buffer[i].point.y, -buffer[i].distance, 1e-4f);
    EXPECT_NEAR(buffer[i].normal.y, 1.f, 1e-4f);
  }
  EXPECT_EQ(physics.Raycast(Vec3(0.f), -math::Up, buffer, 8, 1.5f), 1);
  ASSERT_EQ(physics.Raycast(Vec3(0.f), -math::Up, buffer, 2, 10.f), 2);
  EXPECT_EQ(buffer[1].gameObject, floors[1]);
  ASSERT_EQ(physics.Raycast(Vec3(0.f), -math::Up, buffer, 8, 10.f, PhysicsWorld::AllLayers, true), 4);
  EXPECT_EQ(buffer[0].gameObject, zone);
}

TEST_F(PhysicsRaycast, BodyPartsReportTheirColliderAndBody) {
  GameObject& carrier = Object("carrier", Vec3(5.f, 5.f, 0.f));
  auto& body = Body(carrier, true);
  GameObject& part = Object("part", Vec3(5.f, 4.f, 0.f), &carrier.transform);
  part.layer = 12;
  auto& sphere = Sphere(part, 0.5f);
  Box(carrier, Vec3(1.f));
  Steps(1);
  RaycastHit hit;
  // The carrier's own box, with its top at y = 5.5, is nearer but not on layer 12. The mask goes
  // by the layer of the collider's object, not by the body, and the ray passes on to the sphere's
  // top at 4.5.
  ASSERT_TRUE(physics.Raycast(Vec3(5.f, 10.f, 0.f), -math::Up, hit, 20.f, 1u << 12));
  EXPECT_EQ(hit.collider, &sphere);
  EXPECT_EQ(hit.rigidbody, &body);
  EXPECT_NEAR(hit.point.y, 4.5f, 1e-3f);
}

TEST_F(PhysicsRaycast, BadInputHitsNothingWithAWarning) {
  RaycastHit buffer[1];
  Log::StartCapture();
  EXPECT_EQ(physics.Raycast(Vec3(0.f), Vec3(0.f), buffer, 1, 10.f), 0);
  EXPECT_EQ(physics.Raycast(Vec3(0.f), -math::Up, nullptr, 1, 10.f), 0);
  Log::StopCapture();
  // One warning each for the zero direction and the null buffer; the zero distance below is cast
  // after the capture ends.
  EXPECT_EQ(Log::Captured().size(), 2u);
  EXPECT_EQ(physics.Raycast(Vec3(0.f), -math::Up, buffer, 1, 0.f), 0);
}

}  // namespace
