// The look of the world: fog and road by level kind and country, the weather's moods and their
// short colour push, and what each graphics quality keeps (fog distance, effect share).
#include <gtest/gtest.h>

#include <set>

#include "engine/Log.h"
#include "engine/World.h"
#include "engine/anim/Animator.h"
#include "engine/render/Material.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/Texture.h"
#include "presentation/LookQuality.h"
#include "presentation/ShaderManager.h"
#include "presentation/WeatherManager.h"
#include "state/GameData.h"
#include "tests/flow/GameWorld.h"

namespace {

// A ShaderManager over two scenery materials, with three countries' roads and fog colours.
class ShaderManagerTest : public ::testing::Test {
 protected:
  // The fields are filled between BeginBuild and EndBuild, so the manager has its roads, colours
  // and materials by the time the build closes. The first test relies on this: it finds the
  // gradient already written without calling anything.
  ShaderManagerTest() {
    world.BeginBuild();
    data = &world.CreateObject("Game").AddComponent<GameData>();
    shaders = &world.CreateObject("Look").AddComponent<ShaderManager>();
    // The bound is inclusive because the chase road sits at index ChaseRoad itself, right after
    // the countries' roads; the chase test below reads it at 12.
    for (int i = 0; i <= ShaderManager::ChaseRoad; ++i)
      shaders->tex_mainroads.push_back(std::make_shared<Texture>("road" + std::to_string(i), 2, 2));
    // Red is i/12, so no two countries share a colour and a wrong index fails the comparison:
    // country 3 has red 0.25, country 7 about 0.583. Valid countries are 0 to 11.
    for (int i = 0; i < 12; ++i) shaders->clr_fogs.push_back(Vec4(float(i) / 12.f, 0.5f, 1.f, 1.f));
    shaders->mat_mainroad = Material::Create("Standard");
    shaders->mat_fog = Material::Create("Sky");
    scenery = Material::Create("Standard");
    // Each of these three has a second owner, in the manager's own fields or in the fixture, so
    // dropping orphans in Adopt must spare them.
    shaders->materials = {shaders->mat_mainroad, shaders->mat_fog, scenery};
    world.EndBuild();
  }
  // Order of the four values: start, end, then the lower and upper edge of the band.
  static std::array<int, 4> Fog(const Material& m) {
    return {m.GetInt("_FogStart"), m.GetInt("_FogEnd"), m.GetInt("_FogMin"), m.GetInt("_FogMax")};
  }

  World world;
  GameData* data = nullptr;
  ShaderManager* shaders = nullptr;
  std::shared_ptr<Material> scenery;
};

TEST_F(ShaderManagerTest, InitialisationBlacksOutTheGradient) {
  EXPECT_EQ(ShaderManager::Instance, shaders);
  for (const auto& m : shaders->materials) {
    EXPECT_EQ(m->GetColor("_Color1"), Vec4(0.f, 0.f, 0.f, 1.f));
    EXPECT_EQ(m->GetColor("_Color2"), Vec4(0.f, 0.f, 0.f, 1.f));
  }
}

TEST_F(ShaderManagerTest, FogOfADistanceOnNormalAndChaseLevels) {
  shaders->SetFog(150);
  // The fog starts 50 before its end, so 150 gives 100 to 150.
  for (const auto& m : shaders->materials) EXPECT_EQ(Fog(*m), (std::array<int, 4>{100, 150, -70, 70}));
  data->ChaseMode = true;
  shaders->SetFog(150);
  for (const auto& m : shaders->materials) EXPECT_EQ(Fog(*m), (std::array<int, 4>{100, 150, -90, 90}));
}

TEST_F(ShaderManagerTest, TheLevelSkinPicksTheRoadByCountryOrTheChaseRoadAndTintsTheFog) {
  // The distance must be set first: UpdateLevelSkin takes none, yet the chase check below expects
  // fog still ending at 200.
  shaders->SetFog(200);
  shaders->UpdateLevelSkin(7);
  EXPECT_EQ(shaders->mat_mainroad->GetTexture("_MainTex"), shaders->tex_mainroads[7].get());
  // On a normal level the road keeps this fixed grey whatever the country; only the chase road
  // takes the country's fog colour.
  EXPECT_EQ(shaders->mat_mainroad->GetColor("_UpColor"), Vec4(0.88f, 0.88f, 0.88f, 1.f));
  EXPECT_EQ(shaders->mat_fog->GetColor("_UpColor"), shaders->clr_fogs[7]);

  data->ChaseMode = true;
  shaders->UpdateLevelSkin(3);
  EXPECT_EQ(shaders->mat_mainroad->GetTexture("_MainTex"), shaders->tex_mainroads[12].get());
  EXPECT_EQ(shaders->mat_mainroad->GetColor("_UpColor"), shaders->clr_fogs[3]);
  EXPECT_EQ(shaders->mat_fog->GetColor("_UpColor"), shaders->clr_fogs[3]);
  EXPECT_EQ(Fog(*scenery), (std::array<int, 4>{150, 200, -90, 90})) << "the chase level's wider band";

  flowtest::LogCapture log;
  // 12 is a valid road index, the chase road, but one past the last fog colour, so a check against
  // the road list alone would let it through.
  shaders->UpdateLevelSkin(12);  // no such country: nothing changes
  EXPECT_EQ(shaders->mat_fog->GetColor("_UpColor"), shaders->clr_fogs[3]);
  EXPECT_EQ(log.Count("no road look for country 12"), 1);
}

TEST_F(ShaderManagerTest, AdoptedMaterialsTakeTheCurrentLookAndOrphansAreDropped) {
  // The first colour is the top and lands in _Color2, the second is the bottom and lands in
  // _Color1.
  shaders->UpdateColors(Vec4(0.1f, 0.2f, 0.3f, 1.f), Vec4(0.4f, 0.5f, 0.6f, 1.f));
  shaders->SetFog(225);
  auto level = Material::Create("Standard");
  shaders->Adopt(level);
  EXPECT_EQ(level->GetColor("_Color2"), Vec4(0.1f, 0.2f, 0.3f, 1.f));
  EXPECT_EQ(level->GetColor("_Color1"), Vec4(0.4f, 0.5f, 0.6f, 1.f));
  EXPECT_EQ(Fog(*level), (std::array<int, 4>{175, 225, -70, 70}));
  const size_t held = shaders->materials.size();
  // This was the test's only reference, so the manager's list becomes the sole owner. The next
  // Adopt removes that entry and adds its own: 4 - 1 + 1 = 4.
  level.reset();  // its level is gone
  shaders->Adopt(Material::Create("Standard"));
  EXPECT_EQ(shaders->materials.size(), held) << "the orphan went, the new one came";
}

// A WeatherManager with the game's weather controller, feeding a ShaderManager.
class WeatherTest : public ShaderManagerTest {
 protected:
  // The base constructor has already finished its own build, so the ShaderManager exists before
  // the weather is created in this second one.
  WeatherTest() {
    world.BeginBuild();
    GameObject& o = world.CreateObject("Weather");
    weather = &o.AddComponent<WeatherManager>();
    o.AddComponent<Animator>().SetController("weather");
    world.EndBuild();
  }
  WeatherManager* weather = nullptr;
};

TEST_F(WeatherTest, RandomWeatherDrawsTheFiveMoodsAndHalloweenOnlyWithItsFlag) {
  std::set<Weather> seen;
  // Were the five moods equally likely, 400 draws would miss a given one with a chance of 0.8^400,
  // about 2e-39, so a random failure is not a concern.
  for (int i = 0; i < 400; ++i) {
    weather->RandomWeather();
    seen.insert(weather->current);
  }
  EXPECT_EQ(seen.size(), 5u) << "every mood of the five turns up";
  EXPECT_EQ(seen.count(Weather::halloween0), 0u);
  data->GoHalloween = true;
  for (int i = 0; i < 20; ++i) {
    weather->RandomWeather();
    EXPECT_EQ(weather->current, Weather::halloween0);
  }
}

TEST_F(WeatherTest, EachMoodIsPushedForATenthOfASecondThenLeftAlone) {
  ASSERT_NE(weather->anim, nullptr);
  std::vector<Vec4> tops;
  for (int k = 0; k < WeatherManager::Kinds; ++k) {
    weather->SetWeather(Weather(k));
    EXPECT_TRUE(weather->anim->IsInState(0, WeatherManager::Name(Weather(k))));
    EXPECT_TRUE(weather->isUpdate);
    // Twice the push time, so the push has surely ended when the flag is read.
    world.RunFor(0.2f);
    EXPECT_FALSE(weather->isUpdate) << WeatherManager::Name(Weather(k));
    // Exact equality also shows that the weather's own colours did not move after the last push.
    EXPECT_EQ(scenery->GetColor("_Color2"), weather->colorTop);
    EXPECT_EQ(scenery->GetColor("_Color1"), weather->colorBottom);
    EXPECT_EQ(world.render().lighting.ambientSky, weather->skyColor);
    EXPECT_EQ(world.render().lighting.ambientEquator, weather->equatorColor);
    EXPECT_EQ(world.render().lighting.ambientGround, weather->groundColor);
    // Kept by value, since the next SetWeather replaces colorTop.
    tops.push_back(weather->colorTop);
  }
  // Six moods with six different skies.
  for (size_t i = 0; i < tops.size(); ++i)
    for (size_t j = i + 1; j < tops.size(); ++j) EXPECT_GT(glm::length(tops[i] - tops[j]), 0.1f) << i << " " << j;

  // After the push the lighting is no longer written.
  world.render().lighting.ambientSky = Vec4(1.f, 0.f, 1.f, 1.f);
  // The magenta set above is a mark that any further push would overwrite; half a second is five
  // times the push.
  world.RunFor(0.5f);
  EXPECT_EQ(world.render().lighting.ambientSky, Vec4(1.f, 0.f, 1.f, 1.f));
}

TEST(LookQuality, EachQualityHasItsFogDistanceEffectShareAndPixelRatio) {
  const struct {
    int quality, fog;
    float share, ratio;
  } cases[] = {{0, 225, 1.f, 2.f}, {1, 200, 0.6f, 1.5f}, {2, 150, 0.35f, 1.f}, {5, 150, 0.35f, 1.f}, {-1, 225, 1.f, 2.f}};
  for (const auto& c : cases) {
    EXPECT_EQ(LookQuality::FogDistance(c.quality), c.fog) << c.quality;
    EXPECT_FLOAT_EQ(LookQuality::EffectShare(c.quality), c.share) << c.quality;
    // A new world for each case keeps the previous cap from passing for this one. It has no
    // ShaderManager, so Apply must also work without one.
    World world;
    LookQuality::Apply(world, c.quality);
    EXPECT_FLOAT_EQ(world.screen.maxPixelRatio, c.ratio) << c.quality << ": the screen's cap";
  }
}

TEST_F(ShaderManagerTest, ApplyingAQualityRewritesTheFog) {
  // Each quality has a different fog end, 150, 200, then 225, so a step that failed to rewrite the
  // fog would leave the previous value and fail.
  for (int q : {2, 1, 0}) {
    LookQuality::Apply(world, q);
    EXPECT_EQ(scenery->GetInt("_FogEnd"), LookQuality::FogDistance(q));
  }
}

}  // namespace
