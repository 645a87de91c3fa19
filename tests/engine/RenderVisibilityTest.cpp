// Visibility against the main camera (frame step 7) and its reports to the renderer's object.
#include <gtest/gtest.h>

#include "engine/World.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderWorld.h"

namespace {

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
  s.Frame();
  EXPECT_FALSE(s.renderer->isVisible());
  EXPECT_EQ(s.probe->invisible, 1);

  s.box->transform.SetPosition({0, 0, 99});  // just inside the far plane
  s.Frame();
  EXPECT_EQ(s.probe->visible, 2);
  s.box->transform.SetPosition({0, 0, 102});  // beyond it
  s.Frame();
  EXPECT_EQ(s.probe->invisible, 2);
}

TEST(RenderVisibility, EdgesOfTheFrustumAndTheLayerMask) {
  // The camera's vertical field of 60 degrees reaches y = tan(30) * z, 6.06 at the box's far
  // face (z = 10.5); the box is 1 unit wide.
  struct Case {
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
    Scene s;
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
  EXPECT_FALSE(s.renderer->isVisible());
  EXPECT_EQ(s.probe->invisible, 1) << "an inactive object gets no report";
  s.box->SetActive(true);
  s.Frame();
  EXPECT_EQ(s.probe->visible, 3);
}

TEST(RenderVisibility, MainCameraIsTheTaggedOneOrTheExplicitChoice) {
  Scene s;
  GameObject& other = s.world.CreateObject("other");
  other.transform.SetEulerAngles({0, 180, 0});  // looks away from the box
  Camera& away = other.AddComponent<Camera>();
  EXPECT_EQ(s.world.render().mainCamera(), s.camera);
  s.world.render().SetMainCamera(&away);
  s.Frame();
  EXPECT_FALSE(s.renderer->isVisible());
  s.world.DestroyImmediate(other);
  EXPECT_EQ(s.world.render().mainCamera(), s.camera) << "a destroyed explicit camera falls back to the tag";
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
  auto add = [&](float z, const std::shared_ptr<Material>& m) {
    GameObject& o = s.world.CreateObject("o");
    o.transform.SetPosition({0, 0, z});
    return &o.AddComponent<MeshRenderer>(primitives::Box(), m);
  };
  MeshRenderer* nearGlass = add(5, glass);
  MeshRenderer* farGlass = add(30, glass);
  add(20, opaque);
  add(40, nullptr);  // drawn with the default material
  std::vector<DrawItem> list;
  s.world.render().CollectDrawList(*s.camera, list);
  ASSERT_EQ(list.size(), 5u);
  for (size_t i = 0; i < 3; ++i) EXPECT_FALSE(list[i].material->transparent());
  EXPECT_EQ(list[3].renderer, farGlass);
  EXPECT_EQ(list[4].renderer, nearGlass);
  EXPECT_EQ(list[4].world[3], Vec4(0, 0, 5, 1));
}

TEST(RenderCamera, ProjectsThroughTheScreenAndBack) {
  Scene s;
  s.camera->transform().SetPosition({1, 2, 3});
  s.camera->transform().SetEulerAngles({10, 20, 0});
  const Vec3 target(4, 1, 20);
  const Vec3 p = s.camera->WorldToScreenPoint(target);
  const Ray ray = s.camera->ScreenPointToRay({p.x, p.y});
  const Vec3 back = ray.origin + ray.direction * glm::dot(target - ray.origin, ray.direction);
  EXPECT_NEAR(glm::length(back - target), 0.f, 1e-3f);
  // Straight ahead lands in the middle of the screen, pixel origin at the top left.
  Scene t;
  const Vec3 mid = t.camera->WorldToScreenPoint({0, 0, 10});
  EXPECT_NEAR(mid.x, 270.f, 1e-3f);
  EXPECT_NEAR(mid.y, 480.f, 1e-3f);
  EXPECT_NEAR(mid.z, 10.f, 1e-4f);
  EXPECT_LT(t.camera->WorldToScreenPoint({0, 1, 10}).y, 480.f) << "up on screen is a smaller y";
  EXPECT_GT(t.camera->WorldToScreenPoint({1, 0, 10}).x, 270.f) << "+x is to the right";
  t.camera->roll = 90.f;
  const Vec3 rolled = t.camera->WorldToScreenPoint({1, 0, 10});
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
