// Visibility against the main camera (frame step 7) and its reports to the renderer's object.
#include <gtest/gtest.h>

#include "engine/World.h"
#include "engine/anim/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderWorld.h"

namespace {

// Counts the two reports separately, so a missing report and a repeated one both show up as a
// wrong number.
struct VisibilityProbe : Component {
  int visible = 0;
  int invisible = 0;
  void OnBecameVisible() override { ++visible; }
  void OnBecameInvisible() override { ++invisible; }
};

struct Scene {
  World world;
  Camera* camera;
  GameObject* box;
  MeshRenderer* renderer;
  VisibilityProbe* probe;

  Scene() {
    GameObject& cam = world.CreateObject("Main Camera");
    cam.tag = "MainCamera";
    camera = &cam.AddComponent<Camera>();
    camera->farClipPlane = 100.f;
    box = &world.CreateObject("box");
    box->transform.SetPosition({0, 0, 10});
    renderer = &box->AddComponent<MeshRenderer>(primitives::Box(), nullptr);
    probe = &box->AddComponent<VisibilityProbe>();
  }
  void Frame() { world.Frame(1.f / 60.f); }
  // What a pass over every renderer finds for r now.
  bool FullPass(const RenderComponent& r) const {
    return r.isActiveAndEnabled() && camera->Sees(r.gameObject().layer) && camera->frustum().Intersects(r.worldBounds());
  }
};

// Counts how often its bounds are asked: each pass that keeps its visibility asks once.
struct CountedRenderer : MeshRenderer {
  CountedRenderer() : MeshRenderer(primitives::Box(), nullptr) {}
  mutable int asked = 0;
  Bounds worldBounds() const override {
    ++asked;
    return MeshRenderer::worldBounds();
  }
};

}  // namespace

TEST(RenderVisibility, ReportsLeavingAndReenteringTheViewOnceEach) {
  Scene s;
  s.Frame();
  EXPECT_TRUE(s.renderer->isVisible());
  EXPECT_EQ(s.probe->visible, 1);
  for (int i = 0; i < 5; ++i) s.Frame();
  EXPECT_EQ(s.probe->visible, 1) << "no repeated report while it stays in view";

  s.box->transform.SetPosition({0, 0, -10});  // behind the camera
  s.Frame();
  // The second frame out of view must not add another report, so the count below stays at 1.
  s.Frame();
  EXPECT_FALSE(s.renderer->isVisible());
  EXPECT_EQ(s.probe->invisible, 1);

  // The box covers z from 98.5 to 99.5, all of it before the plane at 100.
  s.box->transform.SetPosition({0, 0, 99});  // just inside the far plane
  s.Frame();
  EXPECT_EQ(s.probe->visible, 2);
  // Its near face is at 101.5, so no part of it reaches back to the plane.
  s.box->transform.SetPosition({0, 0, 102});  // beyond it
  s.Frame();
  EXPECT_EQ(s.probe->invisible, 2);
}

TEST(RenderVisibility, APassKeepsOnlyWhatIsReadAndItsAnswersAreThoseOfAFullPass) {
  Scene s;
  auto place = [&](const char* name, Vec3 at, Transform* parent = nullptr) {
    GameObject& o = s.world.CreateObject(name, parent);
    o.transform.SetPosition(at);
    return &o.AddComponent<CountedRenderer>();
  };
  CountedRenderer* plain = place("plain", {2, 0, 10});
  GameObject& model = s.world.CreateObject("model");
  model.transform.SetPosition({-2, 0, 12});
  model.AddComponent<Animator>();  // always animates: its culling asks nothing yet
  CountedRenderer* limb = place("limb", {-2, 1, 12}, &model.transform);
  CountedRenderer* carried = place("carried", {0, -2, 8});
  CountedRenderer* listened = place("listened", {1, 1, 9});
  VisibilityProbe& probe = listened->gameObject().AddComponent<VisibilityProbe>();
  for (int i = 0; i < 5; ++i) s.Frame();
  EXPECT_EQ(plain->asked, 0) << "nothing reads it";
  EXPECT_EQ(carried->asked, 0);
  EXPECT_EQ(limb->asked, 5) << "an animator's culling may read it";
  EXPECT_EQ(listened->asked, 5) << "its object takes the reports";

  carried->transform().SetParent(&model.transform);
  s.Frame();
  EXPECT_EQ(carried->asked, 2) << "put under an animator: once for where it stood, once in the pass";

  // The camera sweeps across them while they move: every read answer and report is a full pass's.
  int visibleReports = 1, invisibleReports = 0;
  bool heard = s.FullPass(*listened);
  for (int i = 0; i < 40; ++i) {
    s.camera->transform().SetEulerAngles({0, float(i) * 9.f, 0});
    model.transform.SetPosition({-2, 0, 12.f - float(i)});
    listened->transform().Translate({0.1f, 0, 0});
    s.Frame();
    for (const CountedRenderer* r : {limb, carried, listened})
      EXPECT_EQ(r->isVisible(), s.FullPass(*r)) << r->gameObject().name << " at frame " << i;
    const bool now = s.FullPass(*listened);
    if (now != heard) ++(now ? visibleReports : invisibleReports);
    heard = now;
  }
  EXPECT_EQ(probe.visible, visibleReports);
  EXPECT_EQ(probe.invisible, invisibleReports);
  EXPECT_GT(probe.invisible, 0) << "the sweep left it";
  EXPECT_EQ(plain->asked, 0);
}

TEST(RenderVisibility, ARendererReadLateStartsFromWhatAFullPassHadFound) {
  Scene s;
  s.world.DestroyImmediate(s.probe->gameObject());
  GameObject& box = s.world.CreateObject("in view");
  box.transform.SetPosition({0, 0, 10});
  CountedRenderer& r = box.AddComponent<CountedRenderer>();
  for (int i = 0; i < 3; ++i) s.Frame();
  ASSERT_EQ(r.asked, 0);
  // In view all along: a full pass found it visible long ago and reports nothing new.
  VisibilityProbe& probe = box.AddComponent<VisibilityProbe>();
  s.Frame();
  EXPECT_EQ(probe.visible, 0);
  box.transform.SetPosition({0, 0, -10});
  s.Frame();
  EXPECT_EQ(probe.invisible, 1);

  // Asking is reading: one never asked answers for the last pass, then follows the passes.
  GameObject& other = s.world.CreateObject("asked");
  other.transform.SetPosition({0, 0, 20});
  CountedRenderer& asked = other.AddComponent<CountedRenderer>();
  EXPECT_FALSE(asked.isVisible()) << "registered after the last pass";
  s.Frame();
  EXPECT_TRUE(asked.isVisible());
  other.transform.SetPosition({0, 0, -20});
  EXPECT_TRUE(asked.isVisible()) << "kept until the next pass";
  s.Frame();
  EXPECT_FALSE(asked.isVisible());
}

TEST(RenderVisibility, EdgesOfTheFrustumAndTheLayerMask) {
  // The camera's vertical field of 60 degrees reaches y = tan(30) * z, 6.06 at the box's far
  // face (z = 10.5); the box is 1 unit wide.
  struct Case {
    // The two upper cases lie on either side of the limit: at y = 6.5 the bottom edge is 6.0,
    // below 6.06, and at y = 6.6 it is 6.1, above it.
    Vec3 position;
    int layer;
    bool visible;
  } cases[] = {
      {{0, 6.5f, 10}, 0, true},   // bottom edge (6.0) still under the top plane
      {{0, 6.6f, 10}, 0, false},  // wholly above it
      {{20, 0, 10}, 0, false},    // far to the right
      {{0, 0, 10}, 5, false},     // a layer the camera does not see
  };
  for (const Case& c : cases) {
    // A fresh scene for each case keeps the visible state of one from carrying over into the next.
    Scene s;
    // Clears bit 5 and leaves the others set, so layer 0 is drawn and layer 5 is not.
    s.camera->cullingMask = ~(1u << 5);
    s.box->layer = c.layer;
    s.box->transform.SetPosition(c.position);
    s.Frame();
    EXPECT_EQ(s.renderer->isVisible(), c.visible) << c.position.y << " layer " << c.layer;
  }
}

TEST(RenderVisibility, DisabledRendererReportsInvisibleToDisabledComponentsButInactiveObjectsHearNothing) {
  Scene s;
  s.Frame();
  // The probe is disabled before the renderer, so the report that follows has to reach a component
  // that is already off.
  s.probe->SetEnabled(false);
  s.renderer->SetEnabled(false);
  s.Frame();
  EXPECT_FALSE(s.renderer->isVisible());
  EXPECT_EQ(s.probe->invisible, 1) << "reports reach disabled components";

  s.renderer->SetEnabled(true);
  s.Frame();
  EXPECT_EQ(s.probe->visible, 2);

  s.box->SetActive(false);
  s.Frame();
  // The renderer's state still changes to invisible here, although the object is told nothing.
  // That is why becoming active again counts as a new appearance below.
  EXPECT_FALSE(s.renderer->isVisible());
  EXPECT_EQ(s.probe->invisible, 1) << "an inactive object gets no report";
  s.box->SetActive(true);
  s.Frame();
  EXPECT_EQ(s.probe->visible, 3);
}

TEST(RenderVisibility, MainCameraIsTheTaggedOneOrTheExplicitChoice) {
  Scene s;
  GameObject& other = s.world.CreateObject("other");
  // Half a turn points this camera along -z, so the box at z = 10 is behind it.
  other.transform.SetEulerAngles({0, 180, 0});  // looks away from the box
  Camera& away = other.AddComponent<Camera>();
  // A second camera without the tag does not take over by merely existing.
  EXPECT_EQ(s.world.render().mainCamera(), s.camera);
  s.world.render().SetMainCamera(&away);
  s.Frame();
  EXPECT_FALSE(s.renderer->isVisible());
  // Destroys the object at once, so `away` and `other` must not be used from here on.
  s.world.DestroyImmediate(other);
  EXPECT_EQ(s.world.render().mainCamera(), s.camera) << "a destroyed explicit camera falls back to the tag";
  // The tagged camera no longer counts once it is disabled, and there is no other to fall back to.
  s.camera->SetEnabled(false);
  EXPECT_EQ(s.world.render().mainCamera(), nullptr);
  s.Frame();
  EXPECT_FALSE(s.renderer->isVisible()) << "no main camera: nothing is visible";
}

TEST(RenderVisibility, DrawListSortsOpaqueByMaterialThenTransparentBackToFront) {
  Scene s;
  auto opaque = Material::Create("Standard");
  auto glass = Material::Create("Standard");
  glass->SetTransparent(true);
  // Returns the renderer so that entries of the draw list can be recognised by address.
  auto add = [&](float z, const std::shared_ptr<Material>& m) {
    GameObject& o = s.world.CreateObject("o");
    o.transform.SetPosition({0, 0, z});
    return &o.AddComponent<MeshRenderer>(primitives::Box(), m);
  };
  // The near glass is added first, so plain insertion order would fail the check on the
  // transparent part.
  MeshRenderer* nearGlass = add(5, glass);
  MeshRenderer* farGlass = add(30, glass);
  add(20, opaque);
  add(40, nullptr);  // drawn with the default material
  std::vector<DrawItem> list;
  s.world.render().CollectDrawList(*s.camera, list);
  // The four objects added here and the scene's own box make five; the opaque ones are at z = 10,
  // 20 and 40.
  ASSERT_EQ(list.size(), 5u);
  for (size_t i = 0; i < 3; ++i) EXPECT_FALSE(list[i].material->transparent());
  // Blending needs what lies behind to be drawn already, so z = 30 comes before z = 5.
  EXPECT_EQ(list[3].renderer, farGlass);
  EXPECT_EQ(list[4].renderer, nearGlass);
  // Column 3 of the matrix holds the translation.
  EXPECT_EQ(list[4].world[3], Vec4(0, 0, 5, 1));
}

TEST(RenderCamera, ProjectsThroughTheScreenAndBack) {
  Scene s;
  // An off-centre, turned camera makes both its position and its rotation matter; at the origin,
  // an error in either could cancel out.
  s.camera->transform().SetPosition({1, 2, 3});
  s.camera->transform().SetEulerAngles({10, 20, 0});
  const Vec3 target(4, 1, 20);
  const Vec3 p = s.camera->WorldToScreenPoint(target);
  const Ray ray = s.camera->ScreenPointToRay({p.x, p.y});
  // The point of the ray closest to the target, found by projecting onto the direction, which must
  // have length 1. It equals the target only if the ray passes through it.
  const Vec3 back = ray.origin + ray.direction * glm::dot(target - ray.origin, ray.direction);
  EXPECT_NEAR(glm::length(back - target), 0.f, 1e-3f);
  // Straight ahead lands in the middle of the screen, pixel origin at the top left.
  Scene t;
  const Vec3 mid = t.camera->WorldToScreenPoint({0, 0, 10});
  // The middle at (270, 480) corresponds to a screen of 540 x 960 pixels. The z value is the
  // distance in front of the camera, not a 0 to 1 depth.
  EXPECT_NEAR(mid.x, 270.f, 1e-3f);
  EXPECT_NEAR(mid.y, 480.f, 1e-3f);
  EXPECT_NEAR(mid.z, 10.f, 1e-4f);
  EXPECT_LT(t.camera->WorldToScreenPoint({0, 1, 10}).y, 480.f) << "up on screen is a smaller y";
  EXPECT_GT(t.camera->WorldToScreenPoint({1, 0, 10}).x, 270.f) << "+x is to the right";
  t.camera->roll = 90.f;
  const Vec3 rolled = t.camera->WorldToScreenPoint({1, 0, 10});
  // Before the roll this point was to the right of the middle; afterwards its whole offset is
  // vertical, so x is back at 270.
  EXPECT_NEAR(rolled.x, 270.f, 1e-2f) << "a quarter roll turns the x axis onto the vertical";
}

TEST(RenderVisibility, KeptWorldBoundsFollowAMovedParentAndAnotherMesh) {
  Scene s;
  GameObject& holder = s.world.CreateObject("holder");
  s.box->transform.SetParent(&holder.transform, false);  // still at z 10, now below holder
  s.Frame();
  ASSERT_TRUE(s.renderer->isVisible());

  holder.transform.SetPosition({0, 0, -20});  // only the parent moves: the box is behind
  s.Frame();
  EXPECT_FALSE(s.renderer->isVisible());
  EXPECT_NEAR(s.renderer->worldBounds().center.z, -10.f, 1e-4f);
  holder.transform.SetPosition({0, 0, 0});
  s.Frame();
  EXPECT_TRUE(s.renderer->isVisible());

  // Another mesh whose bounds lie far to the side, with the transform unchanged.
  auto aside = std::make_shared<Mesh>(*primitives::Box());
  aside->bounds.center = Vec3(500.f, 0.f, 0.f);
  s.renderer->mesh = aside;
  s.Frame();
  EXPECT_FALSE(s.renderer->isVisible());
  EXPECT_NEAR(s.renderer->worldBounds().center.x, 500.f, 1e-4f);
}
