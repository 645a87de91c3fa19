// The game's tuning numbers: scalars, per-difficulty tables, camera offsets and reward tables.
// Every table is a constant, so nothing can change them while the game runs. Per-difficulty
// reads index with GameData::difficulty, which stays within 0..MaxDifficulty-1; the five-entry
// tables carry one entry more, read as the upper end of a random range.
#pragma once

#include <array>

#include "engine/Math.h"

struct StaticValues {
  // Placements of a rewarded video; the enumerator name is the placement's text.
  enum class rewardType {
    rewardedSkinUnlock = 0,
    rewardedGetDouble = 1,
    rewardedLooseBonus = 2,
    rewardedOneMoreAttempt = 3,
    rewardedGetKeys = 4,
    rewardedAddPercent = 5,
    rewardedFreeCoins = 6,
    rewardedFreeGems = 7,
    rewardedUpgrade = 8,
  };

  static constexpr float RewardAdDisplayDelay = 5.0f;
  static constexpr float WeatherUpdateOff = 0.1f;
  static constexpr float TeammateDistance = 5.0f;
  // The x of the side colliders' inner faces: the field the runner stays on.
  static constexpr float FieldHalfWidth = 22.5f;
  static constexpr float PlayerSpeed = 50.0f;
  static constexpr float PlayerSpeedFire = 65.0f;
  static constexpr float PlayerSpeedDamage = 35.0f;
  static constexpr float ControlSpeed = 90.0f;
  static constexpr float RestoreBackDistance = 60.0f;
  static constexpr float ControlLerp = 9.0f;
  static constexpr float FireRushLength = 4.0f;
  static constexpr float FireRushIncremental = 0.03f;
  static constexpr float CoinRewardIncremental = 0.02f;
  static constexpr int PlayerUpgrade = 10;
  static constexpr int PlayerMaxHeartCount = 3;
  static constexpr float RagdollHide = 0.75f;
  static constexpr float TimeShield = 4.0f;
  static constexpr int SeasonLevelMax = 9;
  static constexpr int SeasonMax = 12;
  static constexpr int LastLevel = SeasonMax * SeasonLevelMax - 1;
  static constexpr int PrevSeasonMax = 4;
  static constexpr int MaxDifficulty = 4;
  static constexpr float enemy_speed_jump = 25.0f;
  static constexpr int RewardGiftProgressAdd = 20;
  static constexpr int RewardGiftProgressAddOffer = 100;

  using DiffTable = std::array<float, MaxDifficulty>;
  using DiffTable5 = std::array<float, MaxDifficulty + 1>;
  static constexpr DiffTable DiffPowerLineSpeed{1.75f, 2.0f, 2.25f, 2.5f};
  static constexpr DiffTable DiffCheckpointDistance{-80.f, -75.f, -70.f, -65.f};
  static constexpr DiffTable DiffObstacleSpeed{0.25f, 0.5f, 1.0f, 2.0f};
  static constexpr DiffTable DiffObstacleWait{1.5f, 1.25f, 1.0f, 0.75f};
  static constexpr DiffTable DiffEnemySpeed{0.6f, 0.8f, 1.0f, 1.2f};
  static constexpr DiffTable DiffEnemyTargetAB{4.f, 8.f, 12.f, 16.f};
  static constexpr DiffTable5 DiffEnemyNearMiss{14.f, 12.f, 11.f, 10.f, 5.f};
  static constexpr DiffTable5 DiffEnemyNearPlayer{10.f, 10.f, 10.f, 10.f, 5.f};
  static constexpr DiffTable5 DiffEnemyFollow{15.f, 10.f, 7.f, 5.f, 2.5f};
  static constexpr DiffTable5 DiffEnemySpeedLerp{1.f, 2.f, 3.f, 4.f, 5.f};
  static constexpr DiffTable DiffSpeedRevertTime{0.5f, 0.75f, 0.8f, 1.0f};

  // Lower and upper bound of a defender's speed.
  static constexpr std::array<float, 2> enemy_speed_run{20.f, 25.f};
  static constexpr std::array<float, 2> enemy_speed_walk{7.f, 10.f};

  static inline const Vec3 CameraMenuOffset{0.f, 7.f, -20.f};
  static inline const Vec3 CameraMenuBodyOffset{4.f, 5.f, 15.f};
  static inline const Vec3 CameraMenuBallOffset{14.f, 5.f, 5.f};
  static inline const Vec3 CameraIngameOffset_gen{0.f, 20.f, -14.f};
  static inline const Vec3 CameraIngameOffset_far{0.f, 16.f, -10.f};
  static inline const Vec3 CameraFireRushOffset{0.f, 20.f, -14.f};
  static inline const Vec3 CameraGameRotate{0.f, 5.f, 24.f};
  static inline const Vec3 CameraMenuBodyRotate{0.f, -3.5f, 0.f};
  static inline const Vec3 CameraMenuBallRotate{0.f, -5.f, 0.f};
  static inline const Vec3 CameraPowerOffset{3.f, 5.f, -7.f};
  static inline const Vec3 CameraPowerRotate{0.f, 5.f, 20.f};
  static inline const Vec3 CameraThrowOffset{0.f, 15.f, -15.f};
  static inline const Vec3 CameraThrowRotate{0.f, 0.f, 10.f};
  static inline const Vec3 CameraEndOffset{0.f, 30.f, -45.f};
  static inline const Vec3 CameraKickOffset{0.f, 6.f, -6.f};
  static inline const Vec3 CameraBackRotate{0.f, -128.f, 512.f};
  static inline const Vec3 ThrowBallPowerABMin{0.f, 60.f, 52.5f};
  static inline const Vec3 ThrowBallPowerABMax{0.f, 100.f, 204.f};
  static inline const Vec3 ResetBreak{0.f, -100.f, 0.f};

  // Row r: thresholds of chest opening number r on a draw 0..99.
  static constexpr std::array<std::array<int, 3>, 6> bonus_chances{{
      {90, 99, 100}, {90, 98, 100}, {90, 97, 100}, {75, 90, 100}, {50, 75, 100}, {25, 50, 100}}};
  static constexpr std::array<int, 6> bonus_rewards_coins{50, 75, 100, 125, 150, 175};
  static constexpr std::array<int, 6> bonus_rewards_gems{2, 2, 2, 3, 3, 3};
  static constexpr std::array<int, 8> rank_ranges{0, 10, 15, 30, 45, 60, 80, 100};

  // Level number of the current level: season x SeasonLevelMax + level in season. Reads
  // GameData::data, which must be registered.
  static int GetCurLvlID();
};
