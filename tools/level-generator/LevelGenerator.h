// Builds one level resource ("Levels/lvl<N>") from a seed. The lane is cut into sections at
// the checkpoint blocks; each section is filled with patterns (coin lines, walls, defenders,
// traps, pickups, props) whose mix and spacing follow the season, and gets one reset hook at
// its start binding the reset operations of everything in it. Defenders are placed below the
// block that ends their section, because only a block's refresh prepares defenders.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "ContentJson.h"
#include "CountryLook.h"
#include "engine/Rng.h"
#include "flow/LevelFormat.h"

// Half the lane's width, the unit most placements are measured in.
inline constexpr float Lane = LevelFormat::LaneHalfWidth;

class LevelGenerator {
 public:
  using Json = ContentJson::Json;

  // danger: the hearts a steady player may lose on the lane (BalanceTuning).
  LevelGenerator(uint64_t seed, int level, float danger);
  // Distance from the start line to the finish marker; grows over the seasons, and chase
  // levels are longer (open stretches to be chased on).
  static float Length(int level);
  Json Build();

 private:
  enum class Pattern { Coins, Wall, Defenders, Statics, Ball, Push, Moving, Water, Pickup, Props, JumpWall, Count };

  std::string Id(const std::string& prefix);
  void Bind(const std::string& target, const char* operation);
  Json Hook(const std::string& id, float z);
  void Ground(Json& objects);
  void Signs(Json& section);
  void FillSection(float z0, float z1, Json& section, Json& block);
  Pattern Pick();
  static float Hearts(Pattern p);
  static bool AsksPlace(Pattern p);
  // The next defenders are the level's gauntlet (from the second season on, its first ones).
  bool GauntletNext() const;
  // How far from the middle the gauntlet's pairs stand at the least: wider at a low danger.
  float GauntletInner() const;
  float Emit(Pattern p, float z, Json& section, Json& block);
  Json MakeBlock(int index, float z);
  void Decorations(float z0, float z1, Json& section);

  float CoinLine(float z, float y, Json& into);
  float Wall(float z, Json& into);
  float Defenders(float z, Json& block);
  float Statics(float z, Json& into);
  float Ball(float z, Json& into);
  float Push(float z, Json& into);
  float Moving(float z, Json& into);
  float Water(float z, Json& into);
  float Pickup(float z, Json& into);
  float Props(float z, Json& into);
  float JumpWall(float z, Json& into);
  void Teammate(float z, Json& into);
  void Key(float z, Json& into);
  Json Breakable(const std::string& id, Vec3 pos, Vec3 size, int breakId);

  Rng rng_;
  int level_, season_, seasonLevel_;
  bool firstDefenders_ = false;
  bool chase_;
  const CountryLook& look_;
  float length_;
  float danger_;
  float blockZ_ = 0;  // the block that ends the section being filled
  float groundZ_ = 0;  // where the runner is first on the ground in that section
  std::map<std::string, int> counters_;
  Json bindings_;     // of the section being filled
  int teammatesLeft_ = 0, keysLeft_ = 0;
  float nextTeammateZ_ = 0, keyZ_ = 0;
  float patternEnd_ = 0;  // where the last pattern placed ends
  float heartsLeft_ = 0;  // of the level's allowance, in hearts a steady player loses
};
