// The blob-shadow template of the skin catalogue, copied under every runner, teammate and
// defender: Instantiate(ShadowTemplate::Name, character) and take the ShadowCaster below the
// copy's root.
//
// The copy: the root (at the parent's origin) > "Caster", Lift above it, with the ShadowCaster
// (the ray starts there, clear of the ground the character stands in) > "Shadow", the quad: a
// soft dark disc lying flat (MeshRenderer, transparent unlit material, no shadow casting) with
// the ShadowCasterUpdate. The quad starts at scale 0, the caster's own starting scale, so the
// first placement that finds ground writes it.
#pragma once

class World;

namespace ShadowTemplate {

inline constexpr const char* Name = "ShadowCaster";

// Tuning (in the parent's units where local, world units for the ray).
inline constexpr float Lift = 0.5f;             // local height of the caster above the parent
inline constexpr float Radius = 0.6f;           // local radius of the disc at full size
inline constexpr float FadeoutDistance = 6.f;   // ray length; the shadow is gone just below it
inline constexpr float FloorMargin = 0.05f;     // above the ground, clear of its depth
inline constexpr bool AlignWithNormal = false;  // lie along slopes and ramps

void Register(World& world);

}  // namespace ShadowTemplate
