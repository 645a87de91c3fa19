// Pieces that leave the lane by shrinking (burst fragments, a carried item, a pushed trap)
// count as gone below this scale: small enough that nobody sees the last frames.
#pragma once

inline constexpr float GoneScale = 0.05f;
