// How every skin of the catalogue is obtained, and for how much: the content each skin case
// carries (SkinCase::type_unlock, unlock_value).
//
// Body skins: 0 is the starting kit; then a rewarded video every fourth skin, gems every fifth,
// coins for the rest, prices rising with the id; the classic kits (56 and up) for gems.
// Ball skins: 0 is the starting ball; 1..7 are the rank rewards (ball N with rank N); 21 is the
// Halloween gift, otherwise free for a video; the rest as the body skins.
#pragma once

enum class SkinUnlockType { ads = 0, coins = 1, gems = 2, lvl = 3 };

struct SkinCaseUnlock {
  SkinUnlockType type;
  int value;  // coins or gems to pay, or the rank to reach; nothing for ads
};

namespace SkinCaseUnlocks {

inline constexpr int BodyCases = 64;
inline constexpr int BallCases = 24;
inline constexpr int RankBalls = 7;

int Count(int kind);
SkinCaseUnlock For(int kind, int id);

}  // namespace SkinCaseUnlocks
