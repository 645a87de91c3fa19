// Animators: transitions on triggers and exit times, looped time, events, Play from a time,
// layers, rig posing, culling, and controllers read from content.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "engine/World.h"
#include "engine/anim/AnimationPose.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/anim/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"

namespace {

// Counts the animation events that reach the model. Controllers name an event's operation as text,
// such as "Step" in kLoopJson, and EZ_OPS lists the methods that can be reached by such a name.
// Rig puts this component on the same object as the Animator.
struct Listener : Component {
  int steps = 0;
  int jumps = 0;
  Animator* jumpTo = nullptr;  // when set, Step switches this animator to "Jump"
  void Step() {
    ++steps;
    // Changes the state from inside an event, while the animator is still in the middle of its
    // advance.
    if (jumpTo) jumpTo->Play("Jump");
  }
  void StartJump() { ++jumps; }
  EZ_OPS(Listener, EZ_OP(Step), EZ_OP(StartJump))
};

// One looped one-second state with an event half-way, and a second state to go to.
const char* kLoopJson = R"({
  "parameters": [{"name": "Go", "type": "trigger"}, {"name": "n", "type": "int"}],
  "layers": [{"name": "Base", "states": [
    {"name": "Loop", "length": 1.0, "loop": true, "events": [{"time": 0.5, "op": "Step"}]},
    {"name": "Other", "length": 1.0}],
    "transitions": [{"from": "Loop", "to": "Other", "conditions": [{"param": "n", "op": ">", "value": 2}]}]}]
})";

// A world with one animated model: Body lies under model, with ArmL and LegL under Body. The raw
// pointers refer to objects that live in world, so they are valid only as long as the Rig is.
// Object names matter, because tracks find their bones by name.
struct Rig {
  World world;
  GameObject* model;
  Animator* anim;
  Listener* listener;
  Transform* arm;
  Transform* leg;

  explicit Rig(const char* controller = "example_runner") {
    model = &world.CreateObject("model");
    GameObject& body = world.CreateObject("Body", &model->transform);
    arm = &world.CreateObject("ArmL", &body.transform).transform;
    leg = &world.CreateObject("LegL", &body.transform).transform;
    // Set before the animator gets its rig. The posing test expects this x of -0.4 to survive as
    // the rest value.
    arm->SetLocalPosition({-0.4f, 0.5f, 0});
    // Registered by name before SetController, so that Rig("loop") finds it. The default,
    // example_runner, comes from content instead.
    world.animation().AddController("loop",
                                    AnimatorController::FromJson(nlohmann::json::parse(kLoopJson), "loop"));
    anim = &model->AddComponent<Animator>();
    listener = &model->AddComponent<Listener>();
    anim->SetController(std::string(controller));
    anim->rig = &model->transform;
  }
  // Frames of 1/100 s: exact in the sums the tests make.
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Frame(0.01f);
  }
};

}  // namespace

TEST(Animator, TriggerTransitionCrossFadesAndConsumesTheTrigger) {
  Rig r;
  EXPECT_TRUE(r.anim->IsInState(0, "Idle"));
  r.anim->SetTrigger("Run");
  // GetBool also reads triggers: true means set and not yet consumed.
  EXPECT_TRUE(r.anim->GetBool("Run"));
  r.Frames(1);
  EXPECT_TRUE(r.anim->IsInState(0, "Run"));
  EXPECT_TRUE(r.anim->IsInState(0, "Base.Run")) << "full paths name states too";
  EXPECT_TRUE(r.anim->IsInTransition(0));
  EXPECT_FALSE(r.anim->GetBool("Run")) << "a fired transition consumes its trigger";
  // Eleven more frames are 0.11 s, just longer than the fade.
  r.Frames(11);
  EXPECT_FALSE(r.anim->IsInTransition(0)) << "the 0.1 s cross-fade is over";

  // A trigger that no transition takes waits; ResetTrigger withdraws it.
  r.anim->SetTrigger("Run");
  // The animator is already in Run, so the trigger stays set through these frames.
  r.Frames(3);
  EXPECT_TRUE(r.anim->GetBool("Run"));
  r.anim->ResetTrigger("Run");
  EXPECT_FALSE(r.anim->GetBool("Run"));
}

TEST(Animator, ExitTimeAnyStateAndConditions) {
  Rig r;
  r.anim->SetTrigger("JumpIn");  // any state -> Jump
  // An update of zero seconds evaluates transitions without moving time. The tests use it to
  // switch or pose at an exact time.
  r.anim->Update(0.f);
  ASSERT_TRUE(r.anim->IsInState(0, "Jump"));
  r.anim->SetBool("grounded", false);
  // 0.7 s over a 0.6 s clip gives a normalised time of about 1.17, which is why the check below
  // expects more than 1.
  r.Frames(70);  // past the 0.6 s clip: held there until grounded
  EXPECT_TRUE(r.anim->IsInState(0, "Jump"));
  EXPECT_GT(r.anim->GetCurrentStateInfo(0).normalizedTime, 1.f) << "a single clip keeps counting";
  r.anim->SetBool("grounded", true);
  r.Frames(1);
  EXPECT_TRUE(r.anim->IsInState(0, "Run"));

  // Run -> Idle needs speed < 0.1 at the half of a cycle; speed 1 keeps it running.
  r.anim->SetFloat("speed", 1.f);
  r.Frames(100);
  EXPECT_TRUE(r.anim->IsInState(0, "Run"));
  r.anim->SetFloat("speed", 0.f);
  // The exit point comes round once per cycle, so the lower speed takes effect only when the next
  // half is reached. Half a second is long enough for that.
  r.Frames(50);
  EXPECT_TRUE(r.anim->IsInState(0, "Idle"));
}

TEST(Animator, LoopedTimeCountsCyclesAndTheEventFiresOncePerLoop) {
  Rig r("loop");
  // The last frame steps over 2.5, so the third event is due. Normalised time keeps the whole
  // cycles instead of wrapping to 0.51.
  r.Frames(251);  // 2.51 s of a 1 s loop
  const AnimatorStateInfo info = r.anim->GetCurrentStateInfo(0);
  EXPECT_TRUE(info.IsName("Loop"));
  EXPECT_TRUE(info.loop);
  EXPECT_FLOAT_EQ(info.length, 1.f);
  EXPECT_NEAR(info.normalizedTime, 2.51f, 1e-3f);
  EXPECT_EQ(r.listener->steps, 3) << "at 0.5, 1.5 and 2.5";

  // Speed scales time; disabled animators stand still.
  r.anim->speed = 2.f;
  // 25 frames of 0.01 s at double speed add 0.5, from 2.51 to 3.01. The next event would be at
  // 3.5, so the count stays at 3.
  r.Frames(25);
  EXPECT_NEAR(r.anim->GetCurrentStateInfo(0).normalizedTime, 3.01f, 1e-3f);
  r.anim->SetEnabled(false);
  r.Frames(50);
  EXPECT_NEAR(r.anim->GetCurrentStateInfo(0).normalizedTime, 3.01f, 1e-3f);
  EXPECT_EQ(r.listener->steps, 3);
}

TEST(Animator, PlayFromANormalisedTimeDeliversItsEventOnceAndTimeScaleSlowsIt) {
  Rig r("loop");
  r.anim->Play("Loop", 0, 0.5f);
  r.Frames(1);
  EXPECT_EQ(r.listener->steps, 1) << "an event at the starting time is due";
  // 0.5 + 99 x 0.01 = 1.49, one frame short of the next event. The two frames after that reach
  // 1.51.
  r.Frames(98);  // 1.49
  EXPECT_EQ(r.listener->steps, 1);
  r.Frames(2);
  EXPECT_EQ(r.listener->steps, 2) << "next at 1.5";

  r.anim->Play("Loop", 0, 0.f);
  r.world.time.timeScale = 0.5f;
  // One second at half time scale moves the loop by 0.5. With unscaledTime set, the next 50 frames
  // count in full and add another 0.5, although the scale is still 0.5.
  r.Frames(100);
  EXPECT_NEAR(r.anim->GetCurrentStateInfo(0).normalizedTime, 0.5f, 1e-3f);
  r.anim->unscaledTime = true;
  r.Frames(50);
  EXPECT_NEAR(r.anim->GetCurrentStateInfo(0).normalizedTime, 1.f, 1e-3f);

  Log::StartCapture();
  // Unknown names are logged and otherwise ignored, so the current state keeps playing.
  r.anim->Play("Nowhere");
  r.anim->SetTrigger("Missing");
  Log::StopCapture();
  EXPECT_TRUE(Log::CapturedContains("no state Nowhere"));
  EXPECT_TRUE(Log::CapturedContains("no parameter Missing"));
  EXPECT_TRUE(r.anim->IsInState(0, "Loop"));
}

TEST(Animator, IntegerConditionAndAnEventThatSwitchesStatesEndsThatAdvance) {
  Rig r("loop");
  // The condition is n > 2, so 2 itself must not pass and 3 must.
  r.anim->SetInteger("n", 2);
  r.Frames(1);
  EXPECT_TRUE(r.anim->IsInState(0, "Loop"));
  r.anim->SetInteger("n", 3);
  r.anim->Update(0.f);
  EXPECT_TRUE(r.anim->IsInState(0, "Other"));
  EXPECT_EQ(r.anim->GetInteger("n"), 3) << "only triggers are consumed";

  // Rebind: defaults again.
  r.anim->Rebind();
  EXPECT_TRUE(r.anim->IsInState(0, "Loop"));
  EXPECT_EQ(r.anim->GetInteger("n"), 0);

  Rig j;
  j.anim->Play("Run");
  j.listener->jumpTo = j.anim;
  // 0.13 s takes Run past its event at a quarter of the cycle. The switch made there ends the
  // advance, and time left over in that frame must not fire events of the new state.
  j.Frames(13);  // passes 0.25 of Run: Step switches to Jump
  EXPECT_EQ(j.listener->steps, 1);
  EXPECT_TRUE(j.anim->IsInState(0, "Jump"));
  EXPECT_EQ(j.listener->jumps, 0) << "Jump's own event waits for the next advance";
  j.Frames(1);
  EXPECT_EQ(j.listener->jumps, 1);
}

TEST(Animator, PosesTheRigWithLayerWeightsAndRestPoses) {
  Rig r;
  // Reads the transform afresh on every call, so each check sees the pose of the latest update.
  auto armX = [&] { return r.arm->localEulerAngles(); };
  r.anim->Play("Run", 0, 0.5f);
  r.anim->Update(0.f);
  EXPECT_NEAR(armX().x, 40.f, 1e-2f);
  EXPECT_NEAR(r.arm->localPosition().x, -0.4f, 1e-6f) << "channels no track sets keep the rest value";
  EXPECT_NEAR(r.model->transform.Find("Body")->localPosition().y, 1.0f, 1e-5f);

  // Layer 1 overrides the arm only when weighted in.
  r.anim->Play("Shield", 1);
  r.anim->Update(0.f);
  EXPECT_NEAR(armX().x, 40.f, 1e-2f);
  r.anim->SetLayerWeight(1, 1.f);
  EXPECT_EQ(r.anim->GetLayerWeight(1), 1.f);
  r.anim->Update(0.f);
  // Euler angles read back between 0 and 360, so -90 appears as 270 and the leg's -35 as 325.
  EXPECT_NEAR(armX().x, 270.f, 1e-2f) << "-90 degrees";
  EXPECT_NEAR(r.leg->localEulerAngles().x, 360.f - 35.f, 1e-2f) << "layer 1 leaves the leg to the base";
  r.anim->SetLayerWeight(1, 0.5f);
  r.anim->Update(0.f);
  // At half weight the result is the spherical blend of the base and Shield rotations. It is
  // compared by the angle between rotations, because different Euler triples can describe the same
  // one.
  EXPECT_NEAR(
      math::Angle(r.arm->localRotation(), math::Slerp(math::Euler(40, 0, 10), math::Euler(-90, 0, 0), 0.5f)),
      0.f, 0.05f);

  // A bone no state of the current layer animates goes back to rest.
  r.anim->SetLayerWeight(1, 0.f);
  r.anim->Play("Idle", 0);
  r.anim->Update(0.f);
  EXPECT_NEAR(r.leg->localEulerAngles().x, 0.f, 1e-3f);
}

TEST(Animator, CullCompletelyHoldsWhileNoRendererIsVisible) {
  Rig r("loop");
  GameObject& cam = r.world.CreateObject("cam");
  cam.tag = "MainCamera";
  cam.AddComponent<Camera>();
  // Culling needs a renderer to judge by. This one sits on the arm, below the animator, and moves
  // along with the model.
  r.arm->gameObject().AddComponent<MeshRenderer>(primitives::Box(), nullptr);
  r.model->transform.SetPosition({0, 0, -50});  // behind the camera
  r.anim->cullingMode = Animator::CullingMode::CullCompletely;
  r.Frames(30);
  // Exact equality holds because time was never advanced.
  EXPECT_EQ(r.anim->GetCurrentStateInfo(0).normalizedTime, 0.f);
  r.model->transform.SetPosition({0, 0, 20});
  // 31 frames minus the one that finds it visible leave 0.30 s. AlwaysAnimate then adds 0.10 s out
  // of view, which gives 0.4.
  r.Frames(31);  // the first frame only finds it visible
  EXPECT_NEAR(r.anim->GetCurrentStateInfo(0).normalizedTime, 0.3f, 1e-3f);
  r.anim->cullingMode = Animator::CullingMode::AlwaysAnimate;
  r.model->transform.SetPosition({0, 0, -50});
  r.Frames(10);
  EXPECT_NEAR(r.anim->GetCurrentStateInfo(0).normalizedTime, 0.4f, 1e-3f);
}

TEST(AnimatorController, ContentIsCachedAndFaultsAreNamedWarnings) {
  World w;
  Log::StartCapture();
  auto a = w.animation().Controller("example_runner");
  EXPECT_EQ(a, w.animation().Controller("example_runner")) << "read once, then cached";
  EXPECT_EQ(a->layers.size(), 2u);
  EXPECT_EQ(a->FindParameter("speed"), 3);
  // A missing controller comes back as an empty one, not as null, so it can be used without a
  // check. Asking a second time must not warn again.
  auto missing = w.animation().Controller("no_such_controller");
  w.animation().Controller("no_such_controller");
  EXPECT_TRUE(missing->layers.empty());
  // Faults are repaired or dropped one by one instead of rejecting the controller. State A falls
  // back to a length of 1 and B is kept. Both transitions go: one leads to the unknown state C,
  // the other tests t, which was not accepted as a parameter because of its type.
  auto bad = AnimatorController::FromJson(nlohmann::json::parse(R"({
    "parameters": [{"name": "t", "type": "colour"}],
    "layers": [{"name": "L", "default": "A", "states": [
      {"name": "A", "length": -1},
      {"name": "B", "loop": "yes"}],
      "transitions": [{"from": "A", "to": "C"},
                      {"from": "A", "to": "B", "conditions": [{"param": "t"}]}]}]
  })"),
                                          "bad");
  Log::StopCapture();
  int missingWarnings = 0;
  for (const std::string& line : Log::Captured())
    missingWarnings += line.find("no_such_controller") != std::string::npos;
  EXPECT_EQ(missingWarnings, 1);
  EXPECT_TRUE(Log::CapturedContains("animator bad: parameter t: unknown type \"colour\""));
  EXPECT_TRUE(Log::CapturedContains("state A: length must be above 0"));
  EXPECT_TRUE(Log::CapturedContains("state B: \"loop\" is not true or false"));
  EXPECT_TRUE(Log::CapturedContains("transition A -> C: no such state"));
  EXPECT_TRUE(Log::CapturedContains("no parameter \"t\""));
  ASSERT_EQ(bad->layers.size(), 1u);
  EXPECT_EQ(bad->layers[0].states.size(), 2u);
  EXPECT_FLOAT_EQ(bad->layers[0].states[0].length, 1.f);
  EXPECT_TRUE(bad->layers[0].transitions.empty());
}

TEST(AnimatorController, CurvesBlendAcrossAState) {
  Rig r("example_screen");
  Vec4 alpha;
  ASSERT_TRUE(r.anim->GetCurve("alpha", alpha));
  EXPECT_EQ(alpha.x, 0.f);
  r.anim->Play("show");
  r.Frames(10);  // 0.1 of 0.25 s
  ASSERT_TRUE(r.anim->GetCurve("alpha", alpha));
  // 0.1 s of 0.25 s is 0.4 of the way through the state.
  EXPECT_NEAR(alpha.x, 0.4f, 1e-3f);
  EXPECT_NEAR(r.model->transform.localScale().x, 0.88f, 1e-3f) << "the empty bone name is the rig root";
  EXPECT_FALSE(r.anim->GetCurve("nothing", alpha));
}
