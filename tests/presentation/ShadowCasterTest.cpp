// Blob shadows on real ground: a copy of the ShadowCaster template over a terrain slab with a
// hole in it, seen (or not) by a camera; and the runner's own shadow through a run and a jump.
#include <gtest/gtest.h>

#include "engine/Log.h"
#include "engine/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderComponent.h"
#include "presentation/GameLayers.h"
#include "presentation/LookQuality.h"
#include "presentation/ShadowCaster.h"
#include "presentation/ShadowTemplate.h"
#include "state/GameData.h"
#include "tests/runner/RunnerFixture.h"

namespace {

class ShadowCasterTest : public ::testing::Test {
 protected:
  ShadowCasterTest() {
    Log::SetQuiet(true);
    ShadowTemplate::Register(world);
    // Terrain with its top at y 0 for z below 20, a hole from 20 to 40 (with non-terrain
    // ground in it, which the ray must ignore) and terrain again from 40.
    Block(Vec3(0.f, -0.5f, -30.f), Vec3(40.f, 1.f, 100.f), GameLayers::Terrain);
    Block(Vec3(0.f, -1.5f, 30.f), Vec3(40.f, 1.f, 20.f), GameLayers::Default);
    Block(Vec3(0.f, -0.5f, 90.f), Vec3(40.f, 1.f, 100.f), GameLayers::Terrain);
    GameObject& cam = world.CreateObject("Camera");
    cam.tag = "MainCamera";
    cam.transform.SetPosition(Vec3(0.f, 5.f, -15.f));
    camera = &cam.AddComponent<Camera>();
    GameObject* copy = world.Instantiate(ShadowTemplate::Name);
    root = &copy->transform;
    caster = copy->GetComponentInChildren<ShadowCaster>(true);
    quad = caster->shadowTransform;
  }
  ~ShadowCasterTest() override { Log::SetQuiet(false); }

  void Block(const Vec3& at, const Vec3& size, int layer) {
    GameObject& o = world.CreateObject("Block");
    o.layer = layer;
    o.transform.SetPosition(at);
    o.AddComponent<BoxCollider>().SetSize(size);
  }
  // Puts the caster itself (not the template's root) at p.
  void CasterAt(const Vec3& p) { root->SetPosition(p - Vec3(0.f, ShadowTemplate::Lift, 0.f)); }
  void Frame() { world.Frame(1.f / 60.f); }

  World world;
  Camera* camera = nullptr;
  Transform* root = nullptr;
  ShadowCaster* caster = nullptr;
  Transform* quad = nullptr;
};

TEST_F(ShadowCasterTest, TheCopyIsInitialisedWithItsUpdateOff) {
  ASSERT_NE(caster, nullptr);
  ASSERT_NE(quad, nullptr);
  ASSERT_NE(caster->shadowRenderer, nullptr);
  EXPECT_EQ(&caster->shadowRenderer->gameObject(), caster->shadow);
  EXPECT_TRUE(caster->shadowRenderer->sharedMaterial()->transparent());
  EXPECT_FALSE(caster->enabled());
  // The placement ran once on initialisation: the root sits on the ground, so it found it.
  EXPECT_EQ(caster->ray_count, 1);
  EXPECT_EQ(caster->scaleValue, 1.f);
  EXPECT_EQ(quad->localScale(), Vec3(1.f));
  EXPECT_NEAR(quad->position().y, ShadowTemplate::FloorMargin, 1e-3f);
}

TEST_F(ShadowCasterTest, ScaleFallsLinearlyFromOneUnitAboveTheGroundToTheFadeoutHeight) {
  caster->alignWithNormal = false;
  struct Case {
    float fadeout, margin, height, scale;
  };
  // h = fadeout - margin: full size up to 1 unit, (h - dist) / (h - 1) above, 0 from h on and
  // beyond the ray; h of exactly 1 gives no shadow at all. Bullet's hits are good to about
  // 1e-3 of a unit.
  const Case cases[] = {{5.5f, 0.5f, 0.5f, 1.f},  {5.5f, 0.5f, 1.f, 1.f},  {5.5f, 0.5f, 3.f, 0.5f},
                        {5.5f, 0.5f, 4.f, 0.25f}, {5.5f, 0.5f, 5.f, 0.f},  {5.5f, 0.5f, 5.4f, 0.f},
                        {5.5f, 0.5f, 6.f, 0.f},   {1.5f, 0.5f, 0.3f, 0.f}, {6.f, 0.05f, 3.475f, 0.5f}};
  for (const Case& c : cases) {
    caster->fadeoutDistance = c.fadeout;
    caster->floorMargin = c.margin;
    CasterAt(Vec3(2.f, c.height, 5.f));
    caster->ShadowUpdate(true);
    Frame();
    EXPECT_NEAR(caster->scaleValue, c.scale, 1e-3f) << c.fadeout << " " << c.margin << " at " << c.height;
    EXPECT_EQ(quad->localScale(), Vec3(caster->scaleValue)) << c.height;
    if (c.height < c.fadeout) {
      EXPECT_NEAR(caster->dist, c.height, 1e-3f);
      EXPECT_NEAR(glm::length(quad->position() - Vec3(2.f, c.margin, 5.f)), 0.f, 1e-3f) << c.height;
    }
  }
}

TEST_F(ShadowCasterTest, OverAHoleTheShadowShrinksToNothing) {
  CasterAt(Vec3(0.f, 1.f, 10.f));
  caster->ShadowActive(true);
  Frame();
  ASSERT_EQ(caster->scaleValue, 1.f);
  CasterAt(Vec3(0.f, 1.f, 30.f));  // only non-terrain ground within reach
  Frame();
  EXPECT_EQ(caster->ray_count, 0);
  EXPECT_EQ(caster->scaleValue, 0.f);
  EXPECT_EQ(caster->prevScaleValue, 1.f);
  EXPECT_EQ(quad->localScale(), Vec3(0.f));
  CasterAt(Vec3(0.f, 1.f, 45.f));  // ground again
  Frame();
  EXPECT_EQ(quad->localScale(), Vec3(1.f));
  EXPECT_NEAR(quad->position().z, 45.f, 1e-4f);
}

TEST_F(ShadowCasterTest, AnUnchangedScaleIsNotWrittenAgain) {
  CasterAt(Vec3(0.f, 2.f, 5.f));
  caster->ShadowActive(true);
  Frame();
  const float full = caster->scaleValue;
  ASSERT_GT(full, 0.f);
  quad->SetLocalScale(Vec3(0.3f));  // a mark a rewrite would overwrite
  Frame();
  EXPECT_EQ(caster->prevScaleValue, full);
  EXPECT_EQ(quad->localScale(), Vec3(0.3f));
  CasterAt(Vec3(0.f, 4.f, 5.f));
  Frame();
  EXPECT_LT(caster->scaleValue, full);
  EXPECT_EQ(quad->localScale(), Vec3(caster->scaleValue));
}

TEST_F(ShadowCasterTest, AlignedWithTheGroundTheCasterTurnsOntoTheSlope) {
  GameObject& ramp = world.CreateObject("Ramp");
  ramp.layer = GameLayers::Terrain;
  ramp.transform.SetPositionAndRotation(Vec3(0.f, 0.f, 60.f), math::Euler(-20.f, 0.f, 0.f));
  ramp.AddComponent<BoxCollider>().SetSize(Vec3(10.f, 1.f, 10.f));
  caster->alignWithNormal = true;
  CasterAt(Vec3(0.f, 2.5f, 60.f));
  caster->ShadowActive(true);
  Frame();
  const Vec3 normal = ramp.transform.up();
  EXPECT_NEAR(glm::dot(caster->transform().up(), normal), 1.f, 1e-4f);
}

TEST_F(ShadowCasterTest, VisibilitySwitchesTheUpdateAndHidingStopsBoth) {
  CasterAt(Vec3(0.f, 1.f, 5.f));
  Frame();  // the quad, placed on initialisation, comes into view
  EXPECT_TRUE(caster->shadowRenderer->isVisible());
  EXPECT_TRUE(caster->enabled());

  camera->transform().SetRotation(math::Euler(0.f, 180.f, 0.f));  // looking away
  Frame();
  EXPECT_FALSE(caster->shadowRenderer->isVisible());
  EXPECT_FALSE(caster->enabled());
  CasterAt(Vec3(3.f, 3.f, 8.f));  // the quad rides along, but nothing lays it on the ground
  Frame();
  EXPECT_NEAR(quad->position().y, 2.f + ShadowTemplate::FloorMargin, 1e-3f);
  EXPECT_EQ(caster->scaleValue, 1.f);

  camera->transform().SetRotation(Quat(1.f, 0.f, 0.f, 0.f));
  Frame();  // seen again: switched on, the shadow is placed from the next frame
  EXPECT_TRUE(caster->enabled());
  Frame();
  EXPECT_NEAR(quad->position().y, ShadowTemplate::FloorMargin, 1e-3f);
  EXPECT_LT(caster->scaleValue, 1.f);

  caster->ShadowActive(false);
  Frame();
  EXPECT_FALSE(caster->shadowRenderer->enabled());
  EXPECT_FALSE(caster->enabled());
  caster->ShadowActive(true);
  Frame();
  EXPECT_TRUE(caster->shadowRenderer->isVisible());
  EXPECT_TRUE(caster->enabled());
}

TEST_F(ShadowCasterTest, EachQualityKeepsTheShadowsOfItsCharactersAndAQualityChangeReappliesIt) {
  GameData& data = world.CreateObject("Game").AddComponent<GameData>();
  const char* tags[] = {"Player", "teammate", "enm"};
  ShadowCaster* casters[3];
  for (int i = 0; i < 3; ++i) {
    GameObject& character = world.CreateObject(tags[i]);
    character.tag = tags[i];
    character.transform.SetPosition(Vec3(float(i) * 3.f - 3.f, 1.f, 5.f));
    casters[i] = world.Instantiate(ShadowTemplate::Name, &character.transform)->GetComponentInChildren<ShadowCaster>(true);
    EXPECT_EQ(casters[i]->Rank(), i) << tags[i];
  }
  // Shown per quality (high, normal, low), by character: the runner always, teammates down to
  // normal, defenders only at high.
  const bool shown[3][3] = {{true, true, true}, {true, true, false}, {true, false, false}};
  for (int q = 0; q < 3; ++q) {
    data.settings_quality = q;
    for (ShadowCaster* c : casters) c->ShadowActive(true);
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(casters[i]->shadowRenderer->enabled(), shown[q][i]) << "quality " << q << ", " << tags[i];
      EXPECT_EQ(casters[i]->enabled(), shown[q][i]) << "quality " << q << ", " << tags[i];
    }
  }
  // From low back to high: every shadow its character shows comes back, a hidden one stays off.
  casters[1]->ShadowActive(false);
  data.settings_quality = 0;
  LookQuality::Apply(world, 0);
  EXPECT_TRUE(casters[2]->shadowRenderer->enabled());
  EXPECT_FALSE(casters[1]->shadowRenderer->enabled()) << "its character hid it";
}

class RunnerShadowTest : public RunnerFixture {};

TEST_F(RunnerShadowTest, TheRunnerCarriesItsShadowThroughARunAndAHighJump) {
  ShadowCaster* shadow = player->shadow;
  ASSERT_NE(shadow, nullptr);
  EXPECT_TRUE(shadow->transform().IsChildOf(*player->thisTransform));
  EXPECT_TRUE(shadow->shadowRenderer->enabled()) << "shown by the preparation";
  EXPECT_TRUE(shadow->enabled());
  Go();
  Run(60);
  ASSERT_TRUE(shadow->enabled()) << "the runner is on screen";
  const auto under = [&] {
    const Vec3 d = shadow->shadowTransform->position() - player->thisTransform->position();
    return std::abs(d.x) < 1e-3f && std::abs(d.z) < 1e-3f;
  };
  EXPECT_EQ(shadow->scaleValue, 1.f);
  EXPECT_TRUE(under());
  EXPECT_NEAR(shadow->shadowTransform->position().y, ShadowTemplate::FloorMargin, 1e-3f);

  // A pad launch goes far higher than the shadow's ray reaches.
  player->PlayerJump(2.f);
  bool lost = false;
  for (int i = 0; i < 600 && (player->isJump || !lost); ++i) {
    Run(1);
    lost = lost || shadow->ray_count == 0;
  }
  ASSERT_TRUE(lost) << "the jump never left the ray's reach";
  ASSERT_FALSE(player->isJump);
  Run(2);
  EXPECT_TRUE(shadow->enabled());
  EXPECT_EQ(shadow->scaleValue, 1.f) << "back on the ground, back to full size";
  EXPECT_TRUE(under());
}

}  // namespace
