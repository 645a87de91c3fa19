// The procedural looks of the level's pickups and of the tumbleweed, each with the colliders
// its component expects. Meshes and materials are built once per process, on first use, and
// shared by every copy; nothing changes a shared one.
//
// What tells them apart on the lane: a spinning gold coin with sparkles; a silver key with a
// pale glow; the shield, waiting as a swirl of blue light (its blue shield mesh shows in the
// runner's hand); a red balloon on a white string; a pad grey and flat while unlit, green with
// yellow arrows once lit; a standalone jump zone, a yellow ramp of arrows.
#pragma once

#include <memory>

class GameObject;
class Material;
class World;

namespace PieceModels {

// The template of a coin's looping sparkle (a ParticleEffect on the copy's root, stopped).
inline constexpr const char* CoinSparkle = "CoinSparkle";
void Register(World& world);

// A sphere trigger on o and, below it, "Model" (the spinning coin); the coin adds its sparkle,
// a copy of the catalogue's CoinSparkle.
void Coin(GameObject& o);
// A sphere trigger on o and, below it, "Model" (the key) and "Glow".
void Key(GameObject& o);
// A sphere trigger on o and, below it, "Shield" (the held shield) and "Idle".
void Shield(GameObject& o);
// A sphere trigger on o and, below it, "Balloon" (balloon and string) and "Idle".
void Balloon(GameObject& o);
// The pad's plate on o, its arrows on "Arrows" below it, after whatever o already holds.
void Pad(GameObject& o);
std::shared_ptr<Material> PadMaterial(bool lit);
// A jump zone's trigger of radius on o; standalone, also its ramp of arrows on "Ramp".
void JumpZone(GameObject& o, float radius, bool standalone);
// A ball of twigs on o, with its sphere collider and dynamic body.
void Tumbleweed(GameObject& o);

}  // namespace PieceModels
