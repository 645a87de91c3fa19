// The look of the world: ShaderManager and WeatherManager on "Look", the road surfaces of both
// roads with their twelve country textures and the chase texture, the countries' fog colours,
// and the sky backdrop that stands at the far end of the camera's view.
#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <string>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/anim/Animator.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/Texture.h"
#include "flow/SeasonCountry.h"
#include "presentation/ShaderManager.h"
#include "presentation/WeatherManager.h"
#include "scene/GameSceneParts.h"
#include "scene/UIKit.h"

namespace {

constexpr float RoadWidth = 44.f;
constexpr float RoadTop = 0.01f;    // over the lane's ground, under its painted lines
constexpr float TileLength = 25.f;  // one texture repeat between two painted lines
constexpr int TexWidth = 64;
constexpr int TexHeight = 128;
constexpr float SkySize = 1200.f;  // covers the view at the farthest fog distance, rolled too

enum class Mowing { Bands, Checks, Thin };

// A country's turf: two grass shades mown in a pattern, and the sideline's two colours.
struct Turf {
  unsigned grass, mown;
  Mowing pattern;
  unsigned side1, side2;
};

// By SeasonCountry value.
constexpr std::array<Turf, SeasonCountryCount> Turfs{{
    {0x3f8f3a, 0x4fa347, Mowing::Bands, 0xc8102e, 0x1f3f8f},   // us
    {0x3a8a45, 0x47a052, Mowing::Checks, 0xd52b1e, 0xffffff},  // canada
    {0x3d8c50, 0x4c9e5f, Mowing::Thin, 0x1a4f9c, 0xffffff},    // finland
    {0x8a9a3c, 0x9dac4a, Mowing::Bands, 0xce1126, 0x202020},   // egypt
    {0x3a7f35, 0x488f40, Mowing::Checks, 0xc8313e, 0x4aa657},  // belarus
    {0x35954a, 0x44aa5a, Mowing::Thin, 0xf47b20, 0x008e97},    // florida
    {0x9a8a48, 0xac9c58, Mowing::Checks, 0xbf5b20, 0x1f4f9f},  // arizona
    {0x4a8a62, 0x5a9c72, Mowing::Bands, 0x02529c, 0xdc1e35},   // iceland
    {0x428e3e, 0x52a04c, Mowing::Thin, 0xbc002d, 0xffffff},    // japan
    {0x36802f, 0x438f3a, Mowing::Bands, 0x1a1a1a, 0xffce00},   // germany
    {0x3f8a44, 0x4e9c52, Mowing::Checks, 0xed2939, 0xffffff},  // austria
    {0x3f8158, 0x4e9367, Mowing::Thin, 0xba0c2f, 0x00205b},    // norway
}};

// The upper fog colour of each country: the tint of its far sky and of a chase road's end.
constexpr std::array<unsigned, SeasonCountryCount> FogColors{
    0xbcd4f5,  // us: clear blue haze
    0xd8e6f0,  // canada: cold white
    0xc4dcea,  // finland: pale lake blue
    0xf5d59a,  // egypt: sand
    0xc9d6c4,  // belarus: green-grey
    0xffc7a8,  // florida: warm peach
    0xf2a765,  // arizona: desert orange
    0xb3e0e8,  // iceland: glacier
    0xf7c8d8,  // japan: blossom pink
    0xc8ccd4,  // germany: steel
    0xd2def8,  // austria: alpine blue
    0xa9c0dd,  // norway: fjord
};

bool Mown(Mowing pattern, int x, int y) {
  switch (pattern) {
    case Mowing::Bands:
      return y < TexHeight / 2;
    case Mowing::Checks:
      return (y < TexHeight / 2) != (x < TexWidth / 2);
    case Mowing::Thin:
      return (y / (TexHeight / 4)) % 2 == 0;
  }
  return false;
}

std::shared_ptr<const Texture> CountryRoad(int country) {
  const Turf& t = Turfs[size_t(country)];
  auto tex = std::make_shared<Texture>("road_" + std::to_string(country), TexWidth, TexHeight);
  for (int y = 0; y < TexHeight; ++y)
    for (int x = 0; x < TexWidth; ++x) {
      Vec4 c = ui::Rgb(Mown(t.pattern, x, y) ? t.mown : t.grass);
      // Sidelines in the country's colours, alternating along the lane.
      if (x < 2 || x >= TexWidth - 2) c = ui::Rgb(y < TexHeight / 2 ? t.side1 : t.side2);
      tex->SetPixel(x, y, c);
    }
  return tex;
}

// Chase levels: darker turf with orange chevrons pointing down the lane at both sides.
std::shared_ptr<const Texture> ChaseRoad() {
  auto tex = std::make_shared<Texture>("road_chase", TexWidth, TexHeight);
  for (int y = 0; y < TexHeight; ++y)
    for (int x = 0; x < TexWidth; ++x) {
      Vec4 c = ui::Rgb((y / 16) % 2 ? 0x2f6b2c : 0x357733);
      const int edge = std::min(x, TexWidth - 1 - x);
      const int v = (y + edge * 2) % 32;
      if (edge < 8 && v < 8) c = ui::Rgb(0xff7a1a);
      if (edge < 2) c = ui::Rgb(0xd93025);
      tex->SetPixel(x, y, c);
    }
  return tex;
}

void RoadSurface(World& w, GameObject& road, float length, const std::shared_ptr<Material>& material) {
  GameObject& surface = w.CreateObject("surface", &road.transform);
  surface.transform.SetLocalPosition({0.f, RoadTop, roads::Start + length * 0.5f});
  auto& r = surface.AddComponent<MeshRenderer>(primitives::Plane(RoadWidth, length, 1), material);
  r.castShadows = false;
}

}  // namespace

void BuildLook(World& w) {
  w.BeginBuild();
  GameObject& look = w.CreateObject("Look");
  ShaderManager& shaders = look.AddComponent<ShaderManager>();
  for (int c = 0; c < SeasonCountryCount; ++c) {
    shaders.tex_mainroads.push_back(CountryRoad(c));
    shaders.clr_fogs.push_back(ui::Rgb(FogColors[size_t(c)]));
  }
  shaders.tex_mainroads.push_back(ChaseRoad());
  shaders.mat_mainroad = Material::Create("Standard", Vec4(1.f));
  shaders.mat_mainroad->SetTexture("_MainTex", shaders.tex_mainroads[0]);
  shaders.mat_mainroad->SetColor("_UpColor", ShaderManager::RoadUpColor);
  // On the normal road a repeat spans two painted lines, one starting at the start line; the
  // chase road shares the material, so its repeats are longer by its length.
  const float repeats = roads::NormalLength / TileLength;
  shaders.mat_mainroad->SetColor("_MainTex_ST",
                                 Vec4(1.f, repeats, 0.f, 1.f - std::fmod(-roads::Start / TileLength, 1.f)));
  shaders.mat_fog = Material::Create("Sky", Vec4(1.f));
  // At the far plane, behind everything: drawn after the opaque scenery, so only where none
  // covers it is it shaded.
  shaders.mat_fog->renderQueue = Material::QueueGeometry + 500;
  shaders.mat_fog->twoSided = true;
  shaders.mat_fog->SetColor("_UpColor", shaders.clr_fogs[0]);
  shaders.materials = {shaders.mat_mainroad, shaders.mat_fog};

  if (GameObject* road = w.Find("Roads/road"))
    RoadSurface(w, *road, roads::NormalLength, shaders.mat_mainroad);
  if (GameObject* road = w.Find("Roads/road_long"))
    RoadSurface(w, *road, roads::ChaseLength, shaders.mat_mainroad);
  if (GameObject* sky = w.Find("Cameras/MainCamera/Sky")) {
    GameObject& backdrop = w.CreateObject("Backdrop", &sky->transform);
    auto& r = backdrop.AddComponent<MeshRenderer>(primitives::Quad(SkySize, SkySize), shaders.mat_fog);
    r.castShadows = false;
  }

  WeatherManager& weather = look.AddComponent<WeatherManager>();
  weather.shaders = &shaders;
  Animator& anim = look.AddComponent<Animator>();
  anim.SetController("weather");
  anim.SetEnabled(false);  // until the first weather
  w.EndBuild();
}
