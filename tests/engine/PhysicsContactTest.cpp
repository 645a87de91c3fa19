/*
 * Checks which overlaps and touches are reported, to whom, and how often. Objects are moved
 * between steps, the steps find the pairs, and recorders on either side keep the number of reports
 * and the last one received. An enter report comes once when a pair begins to meet and again only
 * after the pair has ended, whether by moving away, by a disabled collider, by a layer or by a
 * kinematic switch. Handlers may change the world while a step's reports are still being given
 * out, so later reports must heed what earlier ones did.
 */
#include "tests/engine/PhysicsTestFixture.h"

namespace {

class PhysicsContacts : public PhysicsFixture {};

TEST_F(PhysicsContacts, TriggerEntersOncePerOverlapAndAgainAfterLeaving) {
  GameObject& zone = Object("zone", Vec3(0.f));
  Box(zone, Vec3(2.f), true);
  auto& zoneLog = zone.AddComponent<ContactRecorder>();
  GameObject& runner = Object("runner", Vec3(0.f, 0.f, -5.f));
  runner.tag = "Player";
  Body(runner, true);
  Sphere(runner, 0.5f);
  auto& runnerLog = runner.AddComponent<ContactRecorder>();

  Steps(3);
  EXPECT_EQ(zoneLog.triggers, 0);
  runner.transform.SetPosition(Vec3(0.f));
  // Ten steps of staying inside must still give a single enter.
  Steps(10);
  ASSERT_EQ(zoneLog.triggers, 1);
  ASSERT_EQ(runnerLog.triggers, 1);
  EXPECT_TRUE(zoneLog.lastTrigger.CompareTag("Player"));
  // Each side is told about the other one: the zone hears of the runner and its body, the runner
  // of a zone that has no body, hence the null below.
  EXPECT_EQ(zoneLog.lastTrigger.gameObject, &runner);
  EXPECT_EQ(zoneLog.lastTrigger.rigidbody, runner.GetComponent<RigidBody>());
  EXPECT_EQ(runnerLog.lastTrigger.gameObject, &zone);
  EXPECT_EQ(runnerLog.lastTrigger.rigidbody, nullptr);

  // The box ends at z = 1, so the sphere is well clear of it here. The steps before the return let
  // the pair end; without them there would be no second enter.
  runner.transform.SetPosition(Vec3(0.f, 0.f, 5.f));
  Steps(2);
  runner.transform.SetPosition(Vec3(0.2f, 0.f, 0.f));
  Steps(2);
  EXPECT_EQ(zoneLog.triggers, 2);
  EXPECT_EQ(zoneLog.collisions, 0);
}

TEST_F(PhysicsContacts, ReportsReachDisabledComponentsAndTheBodyObjectOnce) {
  GameObject& zone = Object("zone", Vec3(0.f));
  Box(zone, Vec3(2.f), true);
  auto& zoneLog = zone.AddComponent<ContactRecorder>();
  // Disabling a component stops its updates but not its contact reports.
  zoneLog.SetEnabled(false);
  GameObject& carrier = Object("carrier", Vec3(0.f, 0.f, -5.f));
  Body(carrier, true);
  auto& carrierLog = carrier.AddComponent<ContactRecorder>();
  // The collider sits on a child while the body is on the parent, so the two kinds of receiver can
  // be told apart: the collider's own object and the body's object.
  GameObject& part = Object("part", Vec3(0.f, 0.f, -5.f), &carrier.transform);
  Sphere(part, 0.5f);
  auto& partLog = part.AddComponent<ContactRecorder>();

  Steps(1);
  carrier.transform.SetPosition(Vec3(0.f));
  Steps(3);
  EXPECT_EQ(zoneLog.triggers, 1);
  // The report names the object that holds the collider; the body is found through rigidbody.
  EXPECT_EQ(zoneLog.lastTrigger.gameObject, &part);
  EXPECT_EQ(zoneLog.lastTrigger.rigidbody, carrier.GetComponent<RigidBody>());
  EXPECT_EQ(partLog.triggers, 1);
  // The body's object hears once as well. Where collider and body share one object, as with the
  // runner in the test before, that object still hears only once.
  EXPECT_EQ(carrierLog.triggers, 1);
  // On the body's object thisCollider tells which of its colliders was touched, here one on a
  // child.
  EXPECT_EQ(carrierLog.lastTrigger.thisCollider, part.GetComponent<SphereCollider>());
}

// Deactivates or destroys the other object from inside its report, as game handlers do.
struct Reactor : Component {
  enum { Deactivate, DestroyNow } action = Deactivate;
  int calls = 0;
  void OnTriggerEnter(const Contact& c) override {
    ++calls;
    // Goes for the body's object where there is one, so that the whole carrier is hit and not just
    // the child with the collider.
    GameObject& other = c.rigidbody ? c.rigidbody->gameObject() : *c.gameObject;
    if (action == Deactivate) other.SetActive(false);
    else world().DestroyImmediate(other);
  }
};

TEST_F(PhysicsContacts, HandlersMayDeactivateOrDestroyTheOtherSide) {
  for (auto action : {Reactor::Deactivate, Reactor::DestroyNow}) {
    // Each action gets its own world, as one of them destroys what the other would still need.
    World fresh;
    GameObject& zone = fresh.CreateObject("zone");
    zone.AddComponent<BoxCollider>().SetTrigger(true);
    auto& reactor = zone.AddComponent<Reactor>();
    reactor.action = action;
    GameObject& carrier = fresh.CreateObject("carrier");
    carrier.transform.SetPosition(Vec3(0.f, 0.f, -5.f));
    carrier.AddComponent<RigidBody>().isKinematic = true;
    auto& carrierLog = carrier.AddComponent<ContactRecorder>();
    GameObject& part = fresh.CreateObject("part", &carrier.transform);
    part.AddComponent<SphereCollider>();
    part.AddComponent<ContactRecorder>();
    // The zone registered first, so it hears of the pair first.
    fresh.Frame(Clock::FixedStep);
    carrier.transform.SetPosition(Vec3(0.f));
    for (int i = 0; i < 4; ++i) fresh.Frame(Clock::FixedStep);
    EXPECT_EQ(reactor.calls, 1);
    if (action == Reactor::Deactivate) {
      EXPECT_EQ(carrierLog.triggers, 0) << "an inactive object hears nothing";
      carrier.SetActive(true);
      for (int i = 0; i < 2; ++i) fresh.Frame(Clock::FixedStep);
      // Coming back while still inside the zone counts as a new overlap. The reactor then switches
      // the carrier off again before its turn, so the carrier's own count stays at 0.
      EXPECT_EQ(reactor.calls, 2) << "a new overlap after reactivation";
      EXPECT_EQ(carrierLog.triggers, 0);
    } else {
      // The carrier's recorder went with it, so carrierLog must not be read in this branch.
      EXPECT_EQ(fresh.Find("carrier"), nullptr);
    }
  }
}

// A blocker that knocks a defender over turns its collider off from inside the report, as the
// teammates do.
struct SwitchOffOther : Component {
  int calls = 0;
  void OnTriggerEnter(const Contact& c) override {
    ++calls;
    // The collider in the report is the other side's, here the defender's, not the blocker's own.
    c.collider->SetEnabled(false);
  }
};

TEST_F(PhysicsContacts, AColliderSwitchedOffByAnEarlierReportOfTheStepTellsNoMore) {
  GameObject& defender = Object("defender", Vec3(0.f));
  Box(defender, Vec3(2.f), true);
  GameObject& blocker = Object("blocker", Vec3(0.f, 0.f, -5.f));
  Body(blocker, true);
  Sphere(blocker, 0.5f);
  auto& knock = blocker.AddComponent<SwitchOffOther>();
  // Sharing the blocker's starting place does no harm: neither of the two is a trigger, and both
  // counters below count trigger reports.
  GameObject& runner = Object("runner", Vec3(0.f, 0.f, -5.f));
  Body(runner, true);
  Sphere(runner, 0.5f);
  auto& runnerLog = runner.AddComponent<ContactRecorder>();

  Steps(1);
  // Both reach the defender in one step; the blocker's pair comes first.
  blocker.transform.SetPosition(Vec3(0.5f, 0.f, 0.f));
  // Both moves are made before the next step so that both overlaps begin in the same one. With a
  // step in between, the runner would meet a collider that was already off, and the order within a
  // step would not be tested.
  runner.transform.SetPosition(Vec3(-0.5f, 0.f, 0.f));
  Steps(3);
  EXPECT_EQ(knock.calls, 1);
  EXPECT_EQ(runnerLog.triggers, 0) << "the runner touched a defender already knocked over";
}

TEST_F(PhysicsContacts, KinematicAndStaticTriggersReportButNeverTwoStatics) {
  struct Case {
    bool moverHasBody;
    bool zoneHasBody;
    int expected;
  };
  // A kinematic body on either side is enough for a report, and one on both sides does not double
  // it. Two colliders without a body give none, although they overlap from the start as in the
  // other cases.
  for (const Case& k : {Case{true, false, 1}, Case{true, true, 1}, Case{false, true, 1}, Case{false, false, 0}}) {
    World fresh;
    GameObject& zone = fresh.CreateObject("zone");
    zone.AddComponent<SphereCollider>().SetTrigger(true);
    if (k.zoneHasBody) zone.AddComponent<RigidBody>().isKinematic = true;
    auto& log = zone.AddComponent<ContactRecorder>();
    GameObject& mover = fresh.CreateObject("mover");
    mover.transform.SetPosition(Vec3(0.f, 0.f, 0.5f));
    if (k.moverHasBody) mover.AddComponent<RigidBody>().isKinematic = true;
    mover.AddComponent<BoxCollider>();
    for (int i = 0; i < 3; ++i) fresh.Frame(Clock::FixedStep);
    EXPECT_EQ(log.triggers, k.expected) << k.moverHasBody << k.zoneHasBody;
  }
}

TEST_F(PhysicsContacts, KinematicMovedThroughAStaticTriggerReportsIt) {
  GameObject& line = Object("line", Vec3(0.f, 0.f, 5.f));
  Box(line, Vec3(4.f, 4.f, 0.5f), true);
  auto& lineLog = line.AddComponent<ContactRecorder>();
  GameObject& runner = Object("runner", Vec3(0.f));
  auto& body = Body(runner, true);
  Sphere(runner, 0.5f);
  auto& runnerLog = runner.AddComponent<ContactRecorder>();

  // The trigger reaches from 4.75 to 5.25 and the sphere has a radius of 0.5, so they overlap
  // while the runner's centre is between 4.25 and 5.75. That holds for the steps to 4.5, 5 and
  // 5.5: three steps inside, yet one report.
  for (int i = 1; i <= 20; ++i) {
    body.MovePosition(Vec3(0.f, 0.f, 0.5f * float(i)));
    Steps(1);
  }
  EXPECT_EQ(lineLog.triggers, 1);
  EXPECT_EQ(runnerLog.triggers, 1);
  EXPECT_NEAR(runner.transform.position().z, 10.f, 1e-4f);
}

TEST_F(PhysicsContacts, DisablingAColliderEndsItsOverlap) {
  GameObject& zone = Object("zone", Vec3(0.f));
  auto& trigger = Box(zone, Vec3(2.f), true);
  auto& log = zone.AddComponent<ContactRecorder>();
  GameObject& runner = Object("runner", Vec3(0.f));
  Body(runner, true);
  Sphere(runner, 0.5f);
  Steps(2);
  // The runner never moves, so only the switch can end the overlap. It needs a step while disabled
  // to be noticed; then enabling the collider makes a second enter.
  trigger.SetEnabled(false);
  Steps(2);
  trigger.SetEnabled(true);
  Steps(2);
  EXPECT_EQ(log.triggers, 2);
}

TEST_F(PhysicsContacts, IgnoredLayersNeverMeet) {
  physics.IgnoreLayerCollision(3, 4);
  // Asked the other way round on purpose: the rule holds for the pair, whichever layer is named
  // first.
  EXPECT_TRUE(physics.GetIgnoreLayerCollision(4, 3));
  GameObject& zone = Object("zone", Vec3(0.f));
  zone.layer = 3;
  Box(zone, Vec3(2.f), true);
  auto& log = zone.AddComponent<ContactRecorder>();
  GameObject& runner = Object("runner", Vec3(0.f));
  runner.layer = 4;
  Body(runner, true);
  Sphere(runner, 0.5f);
  Steps(3);
  EXPECT_EQ(log.triggers, 0);
  // Lifting the rule lets a pair that already overlaps meet, without either object moving.
  physics.IgnoreLayerCollision(3, 4, false);
  Steps(2);
  EXPECT_EQ(log.triggers, 1);

  // A layer changed between steps counts from the next step, on the body's object as on the
  // trigger's own.
  physics.IgnoreLayerCollision(3, 4);
  Steps(2);
  // Layers 3 and 5 are not ignored, so the overlap that ended with the rule for 3 and 4 starts
  // anew: the second report.
  runner.layer = 5;
  Steps(2);
  EXPECT_EQ(log.triggers, 2);
  physics.IgnoreLayerCollision(3, 5);
  Steps(2);
  // The same from the trigger's side: 3 and 5 had just been parted, while 6 and 5 may meet, which
  // makes the third report.
  zone.layer = 6;
  Steps(2);
  EXPECT_EQ(log.triggers, 3);
}

// What decides whether a pair meets is read once before each step; a change between steps
// counts from the next one. Static and kinematic solids pass through each other: a resting
// ball turned kinematic leaves the ground, and touches it anew when it is dynamic again.
TEST_F(PhysicsContacts, AKinematicChangeBetweenStepsCountsFromTheNextStep) {
  GameObject& ground = Object("ground", Vec3(0.f, -0.5f, 0.f));
  Box(ground, Vec3(20.f, 1.f, 20.f));
  GameObject& ball = Object("ball", Vec3(0.f, 0.6f, 0.f));
  RigidBody& body = Body(ball, false);
  Sphere(ball, 0.5f);
  auto& log = ball.AddComponent<ContactRecorder>();
  // The ball starts 0.1 above the ground, and 60 steps, or 1.2 s, give it time to land and rest.
  Steps(60);
  EXPECT_EQ(log.collisions, 1);
  body.isKinematic = true;
  Steps(5);
  body.isKinematic = false;
  Steps(5);
  // The second report proves that the first touch had ended while the ball was kinematic; had the
  // pair been kept, the count would still be 1.
  EXPECT_EQ(log.collisions, 2);
}

TEST_F(PhysicsContacts, FallingBallEntersCollisionWithTheGroundOnce) {
  GameObject& ground = Object("ground", Vec3(0.f, -0.5f, 0.f));
  ground.tag = "block";
  Box(ground, Vec3(20.f, 1.f, 20.f));
  auto& groundLog = ground.AddComponent<ContactRecorder>();
  GameObject& ball = Object("ball", Vec3(0.f, 2.f, 0.f));
  Body(ball, false);
  Sphere(ball, 0.5f);
  auto& ballLog = ball.AddComponent<ContactRecorder>();

  // The fall of 1.5 takes about 0.55 s, so the 3 s also cover the time at rest, in which a lost
  // and regained touch would raise the count.
  Steps(150);
  ASSERT_EQ(ballLog.collisions, 1);
  ASSERT_EQ(groundLog.collisions, 1);
  EXPECT_EQ(ballLog.triggers, 0);
  const Collision& hit = ballLog.lastCollision;
  EXPECT_TRUE(hit.CompareTag("block"));
  EXPECT_EQ(hit.rigidbody, nullptr);
  // Seen from the ball the relative velocity points down, the way the ball was going, and it is
  // the speed from before the impact, not the one left after it.
  EXPECT_LT(hit.relativeVelocity.y, -4.f);  // about sqrt(2 g 1.5)
  ASSERT_GT(hit.contactCount, 0);
  EXPECT_GT(hit.contacts[0].normal.y, 0.9f);  // from the ground towards the ball
  EXPECT_NEAR(hit.contacts[0].point.y, 0.f, 0.1f);
  // The ground gets the same contact with the normal turned round, from the ball towards the
  // ground.
  EXPECT_LT(groundLog.lastCollision.contacts[0].normal.y, -0.9f);
  EXPECT_EQ(groundLog.lastCollision.rigidbody, ball.GetComponent<RigidBody>());
  EXPECT_NEAR(ball.transform.position().y, 0.5f, 0.05f) << "resting on the ground";
}

}  // namespace
