// The catalogue's content: every look the game's parts pick from, by template name, with the
// icons of the skins.
#include <string>

#include "level/PieceModels.h"
#include "meta/SkinsMenu.h"
#include "presentation/ShadowTemplate.h"
#include "runner/EventPropModels.h"
#include "runner/SkinModels.h"

namespace {

template <class Name>
std::vector<std::string> Names(int count, Name name) {
  std::vector<std::string> out;
  out.reserve(size_t(count));
  for (int id = 0; id < count; ++id) out.push_back(name(id));
  return out;
}

// The icon of a skin, in the colour that tells it apart, tinted by the case's state: a shirt in
// the body's jersey colour, a disc in the ball's leather colour.
SkinSprs Icons(int kind) {
  SkinSprs icons;
  const int count = kind == 0 ? SkinModels::BodyCount : SkinModels::BallCount;
  icons.spr.reserve(size_t(count));
  for (int id = 0; id < count; ++id)
    icons.spr.push_back(kind == 0 ? SpriteLook{"shirt", SkinModels::BodyKit(id).jersey}
                                  : SpriteLook{"disc", SkinModels::BallStyle(id).leather});
  return icons;
}

int TeammateKitFor(int body) { return SkinModels::HasTeammateKit(body) ? body : 0; }

}  // namespace

void SkinsMenu::FillCatalogue() {
  using namespace SkinModels;
  skin_player[0].obj = Names(BodyCount, BodyTemplate);
  skin_player[1].obj = Names(BallCount, BallTemplate);
  skin_ragdoll = Names(BodyCount, RagdollTemplate);
  mat_inactive = InactiveMaterial();
  mat_additive = AdditiveMaterial();
  ShadowCaster = ShadowTemplate::Name;
  skin_teammate_gen = Names(BodyCount, [](int id) { return TeammateTemplate(TeammateKitFor(id)); });
  skin_teammate_gen_rag = Names(BodyCount, [](int id) { return TeammateRagdollTemplate(TeammateKitFor(id)); });
  prt_teammate_zone = TeammateZone;
  skin_enemy_gen = Names(EnemyGenCount, EnemyGenTemplate);
  skin_enemy_gen_ragdoll = Names(EnemyGenCount, EnemyGenRagdollTemplate);
  skin_enemy_classic = Names(EnemyClassicCount, EnemyClassicTemplate);
  skin_enemy_classic_ragdoll = Names(EnemyClassicCount, EnemyClassicRagdollTemplate);
  skin_enemy_halloween = EnemyHalloween;
  skin_enemy_halloween_ragdoll = EnemyHalloweenRagdoll;
  enemy_colliders = EnemyColliders;
  skin_event_halloween =
      Names(EventPropModels::PropCount, [](int id) { return EventPropModels::Template(EventPropModels::Halloween, id); });
  skin_event_christmas =
      Names(EventPropModels::PropCount, [](int id) { return EventPropModels::Template(EventPropModels::Christmas, id); });
  prt_coin = PieceModels::CoinSparkle;
  mat_basicJump = PieceModels::PadMaterial(false);
  mat_activeJump = PieceModels::PadMaterial(true);
  SkinSprites = {Icons(0), Icons(1)};
}
