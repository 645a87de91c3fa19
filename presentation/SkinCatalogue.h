// The shared catalogue of looks: the ones every part of the game picks from (the runner's body,
// ragdoll and ball models by skin id, its greyed-out and flash materials, the blob shadow, the
// teammate and defender kits, the season-event props), the icons of every skin, the case
// backgrounds and the icon tints the cases, the reward screens and the results paint with.
// Models are template names of the world's registered templates. The skin screen owns it and
// fills it on initialisation, before the runner, teammates and defenders initialise; the parts
// below the screens reach it here.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "presentation/SpriteLook.h"

class Material;

struct SkinObjects {
  std::vector<std::string> obj;  // template names by skin id
};
// A skin's icon: its colour is the skin's own, multiplied by the case's icon tint.
struct SkinSprs {
  std::vector<SpriteLook> spr;  // by skin id
};

class SkinCatalogue : public Component {
 public:
  static SkinCatalogue* Instance;
  static constexpr int ClassicFirst = 56;  // body skins from here are the classic kits

  std::array<SkinObjects, 2> skin_player;  // [0] body models, [1] ball models
  std::vector<std::string> skin_ragdoll;   // by body skin id
  std::shared_ptr<Material> mat_inactive;  // a locked skin in preview
  std::shared_ptr<Material> mat_additive;  // the restore flicker's flash
  std::string ShadowCaster;
  // Teammate kit and ragdoll by the runner's body skin id: the skin's own teammate version, or
  // the first kit where it has none.
  std::vector<std::string> skin_teammate_gen;
  std::vector<std::string> skin_teammate_gen_rag;
  std::string prt_teammate_zone;
  std::vector<std::string> skin_enemy_gen;
  std::vector<std::string> skin_enemy_gen_ragdoll;
  // The opponents of the classic body skins, by classic kit (body skin id - ClassicFirst).
  std::vector<std::string> skin_enemy_classic;
  std::vector<std::string> skin_enemy_classic_ragdoll;
  std::string skin_enemy_halloween;
  std::string skin_enemy_halloween_ragdoll;
  std::string enemy_colliders;
  std::vector<std::string> skin_event_halloween;
  std::vector<std::string> skin_event_christmas;
  std::string prt_coin;  // the sparkle every coin copies under itself
  std::shared_ptr<Material> mat_basicJump;  // a jump pad idle
  std::shared_ptr<Material> mat_activeJump;  // and lit
  std::array<SkinSprs, 2> SkinSprites;
  // Case backgrounds: [0] in use, [1] locked and not obtainable now, [2] unlocked, [3] obtainable now.
  std::array<SpriteLook, 4> spr_cases;
  // Icon tints: [0] normal, [1] locked (silhouette).
  std::array<Vec4, 2> color_skin_icons{Vec4(1.f), Vec4(0.35f, 0.35f, 0.4f, 1.f)};

  // The template of a list's entry; an empty name (nothing to copy) for an id outside it.
  static const std::string& Model(const std::vector<std::string>& list, int id);
};
