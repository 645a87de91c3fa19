// The progress line of the current season on the menu: nine level markers (passed, current,
// to come), the markers of the special levels, the flags of the current and the next country,
// and the flag material shown in the world.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "flow/SeasonCountry.h"
#include "presentation/SpriteLook.h"

class Animator;
class GameObject;
class Image;
class Material;
struct Texture;

class ProgressLogic : public Component {
 public:
  static ProgressLogic* Instance;

  std::array<GameObject*, 2> obj_progress{};
  std::array<Image*, 2> img_worlds{};
  std::vector<Animator*> anim_progress;
  std::vector<Image*> img_progress;  // collected from anim_progress on initialisation
  std::array<SpriteLook, 3> spr_progress;
  std::vector<Image*> img_icons;      // [0] level 2, [1] level 5, [2] level 8 of the season
  std::vector<SpriteLook> spr_icons;  // initial sprite of each icon; entry 3: a passed special level
  std::array<SpriteLook, SeasonCountryCount> spr_countries;
  std::array<std::shared_ptr<const Texture>, SeasonCountryCount> tex_flags;
  std::shared_ptr<Material> mat_flag;

  void Awake() override;

  void PrepareProgress();
  void ShowProgress();
  void HideProgress();
  // What the next-country slot shows now.
  const SpriteLook& GetNewCountry() const { return shownNext_; }

 private:
  SpriteLook shownNext_;
};
