/*
 * Plays one animator state per weather and copies its curves into the scene's light for a short
 * window. SetWeather restarts the animation and the timer and raises isUpdate; Update then reads
 * the curves before pushing the colours, until the timer passes the limit and lowers the flag.
 */
#include "presentation/WeatherManager.h"

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/anim/Animator.h"
#include "engine/render/RenderWorld.h"
#include "presentation/ShaderManager.h"
#include "state/GameData.h"
#include "state/StaticValues.h"

WeatherManager* WeatherManager::Instance = nullptr;

namespace {
// Indexed by the Weather value, so the order must match the enum; each entry is also the animator
// state that SetWeather plays.
constexpr const char* Names[WeatherManager::Kinds] = {"clouds",   "day",    "evening",
                                                      "midnight", "sunset", "halloween0"};
}  // namespace

const char* WeatherManager::Name(Weather weather) {
  const int i = int(weather);
  return i >= 0 && i < Kinds ? Names[i] : Names[int(Weather::day)];
}

void WeatherManager::Awake() {
  world().RegisterSlot(Instance, this);
  anim = gameObject().GetComponent<Animator>();
  // A ShaderManager assigned beforehand wins over the shared instance.
  if (!shaders) shaders = ShaderManager::Instance;
}

void WeatherManager::Update() {
  if (!isUpdate) return;
  timer += world().time.deltaTime;
  ReadCurves();
  UpdateColors();
  // Tested after the push, so the frame that crosses the limit still delivers its colours.
  if (timer > StaticValues::WeatherUpdateOff) isUpdate = false;
}

void WeatherManager::RandomWeather() {
  // Without game data the draw is random.
  if (GameData::data && GameData::data->GoHalloween)
    SetWeather(Weather::halloween0);
  else
    SetWeather(Weather(world().random.Range(0, RandomKinds)));
}

void WeatherManager::SetWeather(Weather weather_id) {
  current = weather_id;
  if (anim) {
    anim->SetEnabled(true);
    anim->Play(Name(weather_id), -1, 0.f);
  }
  timer = 0.f;
  isUpdate = true;
}

void WeatherManager::UpdateColors() {
  Lighting& light = world().render().lighting;
  light.ambientSky = skyColor;
  light.ambientEquator = equatorColor;
  light.ambientGround = groundColor;
  light.sunColor = sunColor;
  if (shaders) shaders->UpdateColors(colorTop, colorBottom);
}

void WeatherManager::ReadCurves() {
  if (!anim) return;
  anim->GetCurve("skyColor", skyColor);
  anim->GetCurve("equatorColor", equatorColor);
  anim->GetCurve("groundColor", groundColor);
  anim->GetCurve("colorTop", colorTop);
  anim->GetCurve("colorBottom", colorBottom);
  anim->GetCurve("sunColor", sunColor);
}
