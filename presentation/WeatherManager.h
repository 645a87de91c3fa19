// The menu's weather mood: one state of `anim` per Weather kind animates the ambient light
// (sky, horizon, ground), the scenery's sky gradient and the sun; for the first 0.1 s after a
// state starts the colours are pushed to the lighting and to ShaderManager every frame, and the
// colours reached then stay until the next weather.
#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

class Animator;
class ShaderManager;

enum class Weather { clouds = 0, day = 1, evening = 2, midnight = 3, sunset = 4, halloween0 = 5 };

class WeatherManager : public Component {
 public:
  static WeatherManager* Instance;
  static constexpr int RandomKinds = 5;  // halloween0 is never drawn at random
  static constexpr int Kinds = 6;

  ShaderManager* shaders = nullptr;
  Animator* anim = nullptr;
  Vec4 skyColor{0.6f, 0.65f, 0.75f, 1.f};
  Vec4 equatorColor{0.45f, 0.45f, 0.45f, 1.f};
  Vec4 groundColor{0.25f, 0.22f, 0.2f, 1.f};
  Vec4 colorTop{0.f, 0.f, 0.f, 1.f};
  Vec4 colorBottom{0.f, 0.f, 0.f, 1.f};
  // The sun's colour follows the mood too, so a midnight scene is not lit as at noon.
  Vec4 sunColor{1.f, 0.96f, 0.9f, 1.f};
  float timer = 0.f;
  bool isUpdate = false;
  Weather current = Weather::day;

  void Awake() override;
  void Update() override;

  // halloween0 while the Halloween event is on, else one of the first five kinds at random.
  void RandomWeather();
  void SetWeather(Weather weather_id);
  // Ambient light from the three colours; the gradient to ShaderManager.
  void UpdateColors();

  static const char* Name(Weather weather);

 private:
  void ReadCurves();
};
