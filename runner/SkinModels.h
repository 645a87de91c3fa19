// The skin catalogue's procedural models: body skins (each with a ragdoll that has the same
// transforms in the same hierarchy order), ball skins, the teammate versions of body skins
// 0..7, the classic kits (body skins 56 and up) and the two materials the runner swaps in (the
// greyed-out look of a locked skin, the flash of the restore flicker).
//
// Templates registered by Register (N is the skin id):
//   "BodySkin<N>", "RagdollSkin<N>"         N in [0, BodyCount)
//   "TeammateSkin<N>", "TeammateRagdoll<N>" N in [0, TeammateCount) and [ClassicFirst, BodyCount)
//                                           (HasTeammateKit): the classic kits in teammate colours
//   "BallSkin<N>"                           N in [0, BallCount)
//   "EnemyGen<N>", "EnemyGenRagdoll<N>"     N in [0, EnemyGenCount): the generic defender kits
//   "EnemyClassic<N>", "EnemyClassicRagdoll<N>"  N in [0, BodyCount - ClassicFirst)
//   "EnemyHalloween", "EnemyHalloweenRagdoll"    the event kit, with a pumpkin-face sprite
//   "EnemyColliders"                        a defender's sensing sphere (trigger, radius 1)
//   "TeammateZone"                          a waiting teammate's zone marker: looping sparks rising
//                                           from its disc (ParticleEffect on the root, stopped)
//   "ShadowCaster"                          the blob shadow (presentation/ShadowTemplate.h)
//   "EventHalloween<N>", "EventChristmas<N>"  the seasonal props (runner/EventPropModels.h)
//   "CoinSparkle"                           a coin's sparkle (level/PieceModels.h)
// A body model: the root carries the Animator (controller "runner", or "enemy" for the
// defenders, rig = root) and the
// SkinnedMeshRenderer; bones Hips, Spine, Head, ArmL, HandL (PlayerHandLeft), ArmR, HandR
// (PlayerHandRight), LegL, LegR. Its ragdoll has a kinematic RigidBody with a disabled
// SphereCollider on every bone but the hands, Joints to the parent bone's body and the
// ScaleBone on Hips. Meshes and materials are built once per process and skin, on first use,
// and shared by every copy; nothing changes a shared one (renderers copy before changing).
#pragma once

#include <memory>
#include <string>

#include "engine/Math.h"
#include "presentation/SkinCatalogue.h"

class World;
class Material;

namespace SkinModels {

inline constexpr int BodyCount = 64;
inline constexpr int BallCount = 24;
inline constexpr int TeammateCount = 8;
inline constexpr int ClassicFirst = SkinCatalogue::ClassicFirst;  // body skins from here are the classic kits
inline constexpr int EnemyGenCount = 6;
inline constexpr int EnemyClassicCount = BodyCount - ClassicFirst;
inline constexpr const char* EnemyHalloween = "EnemyHalloween";
inline constexpr const char* EnemyHalloweenRagdoll = "EnemyHalloweenRagdoll";
inline constexpr const char* EnemyColliders = "EnemyColliders";
inline constexpr const char* TeammateZone = "TeammateZone";
inline constexpr float TeammateZoneRadius = 2.5f;  // the marker's ring, the pickup zone's size

// What makes a body skin look like itself.
struct Kit {
  Vec4 jersey, trim, pants, helmet, skin, socks;
  int pattern;  // 0 plain, 1 chest band, 2 striped sleeves, 3 contrasting shoulders
  bool helmetStripe;
};
struct BallLook {
  Vec4 leather, stripes, laces;
  bool stripedEnds;
  bool sparkles;  // the model carries a particle effect
};

Kit BodyKit(int id);
// The teammate version of body skin id: the same kit with jersey and trim swapped.
Kit TeammateKit(int id);
BallLook BallStyle(int id);
// Defender kits: generic kit n, the opponents of classic body skin ClassicFirst + n, the event kit.
Kit EnemyGenKit(int id);
Kit EnemyClassicKit(int id);
Kit EnemyHalloweenKit();

std::string BodyTemplate(int id);
std::string RagdollTemplate(int id);
bool HasTeammateKit(int id);
std::string TeammateTemplate(int id);
std::string TeammateRagdollTemplate(int id);
std::string BallTemplate(int id);
std::string EnemyGenTemplate(int id);
std::string EnemyGenRagdollTemplate(int id);
std::string EnemyClassicTemplate(int id);
std::string EnemyClassicRagdollTemplate(int id);

void Register(World& world);

const std::shared_ptr<Material>& InactiveMaterial();
const std::shared_ptr<Material>& AdditiveMaterial();

}  // namespace SkinModels
