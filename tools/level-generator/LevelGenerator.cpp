#include "LevelGenerator.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "flow/LevelFormat.h"

using ContentJson::AddChild;
using ContentJson::Model;
using ContentJson::Num;
using ContentJson::Object;
using ContentJson::Vec;
using Json = ContentJson::Json;

namespace {

const Vec3 FacingRunner(0.f, 180.f, 0.f);
// Colours of the breakable kinds (crates, hay bales, foam pads) and of solid concrete.
const char* const kBreakColors[] = {"#b5804a", "#e0c060", "#e05050"};
const char* const kSolidColor = "#7a7f87";

float Round10(float x) { return std::round(x / 10.f) * 10.f; }

// The camera swings down from the menu over the first second of a run, so the lane ahead shows
// late: the first pattern stands far enough on to be seen and steered round (at 40, a quarter
// of the hearts a steady player lost went there).
constexpr float FirstPattern = 100.f;

// Running defenders wake 200 ahead and come to meet the runner: at the hardest difficulty they
// reach it about 70 short of where they stood. Ones standing at the first pattern met it in the
// stretch the camera does not show yet and took half as many hearts again as those further on.
constexpr float DefenderRunIn = 70.f;
// A block's pads stand 45 before its line and throw the runner 65 on: it is back on the ground
// 20 past the line. A gauntlet that met it sooner met it in the air, too high for a near miss,
// and gave a skilled player, who takes the pads, none.
constexpr float PadLanding = 20.f;

// Across the whole lane at the pace a runner gets aside, about 0.8 s of running.
constexpr float RoomToCross = 40.f;

// Hearts charged for one of each: a running or waiting defender, a moving block, a row of
// guards, any other trap. About what a steady player (the bot at skill 0.7) loses to one on
// average over the difficulties; defenders and moving blocks are charged above that, since
// the bot watches how they move, and the other traps a little below.
constexpr float DefenderHearts = 0.2f;
constexpr float MovingHearts = 0.22f;
constexpr float GuardsHearts = 0.07f;
constexpr float TrapHearts = 0.04f;

constexpr int GauntletPairs = 4;
// From its first pair to where its last may stand.
constexpr float GauntletSpan = 12.f * float(GauntletPairs - 1) + 4.f;
// How far either side of the middle a pair's defenders stand at the least, out to 4 short of the
// touchline. At the lowest dangers a gauntlet's pairs stand wide, so a runner keeping to the
// middle passes them clear and only one that steers close to a defender has its near miss: a
// careful novice was beaten by four close pairs at every danger. From the danger GauntletTight
// on they stand as close as any pairs.
constexpr float PairInner = 7.f, GauntletWideInner = 15.f;
constexpr float GauntletWide = 0.4f, GauntletTight = 1.5f;
// The end zone's coins, a unit apart from 8 past the line: the runner stops about 36 past it.
constexpr int ZoneCoins = 28;

}  // namespace

LevelGenerator::LevelGenerator(uint64_t seed, int level, float danger)
    : rng_(seed * 0x9E3779B97F4A7C15ull + uint64_t(level) * 7919u + 1u),
      level_(level),
      season_(level / LevelFormat::SeasonLevels),
      seasonLevel_(level % LevelFormat::SeasonLevels),
      chase_(seasonLevel_ == 2 || seasonLevel_ == 5 || seasonLevel_ == 8),
      look_(LookOf(season_)),
      length_(Length(level)),
      danger_(danger) {}

float LevelGenerator::Length(int level) {
  const int s = level / LevelFormat::SeasonLevels, l = level % LevelFormat::SeasonLevels;
  const bool chase = l == 2 || l == 5 || l == 8;
  return Round10((600.f + 55.f * float(s) + 15.f * float(l)) * (chase ? 1.35f : 1.f));
}

std::string LevelGenerator::Id(const std::string& prefix) {
  return prefix + std::to_string(counters_[prefix]++);
}

void LevelGenerator::Bind(const std::string& target, const char* operation) {
  bindings_.push_back(Json::array({target, operation}));
}

Json LevelGenerator::Hook(const std::string& id, float z) {
  Json hook = Object("ObjectReset", id, {0.f, 0.f, z});
  hook["objEvent"] = std::move(bindings_);
  bindings_ = Json::array();
  return hook;
}

Json LevelGenerator::Build() {
  Json doc;
  doc["format"] = LevelFormat::Version;
  doc["kind"] = "LevelInfo";
  doc["level"] = level_;
  doc["season"] = season_;
  doc["seasonLevel"] = seasonLevel_;
  doc["chase"] = chase_;
  Json& objects = doc["objects"] = Json::array();
  Ground(objects);

  // Checkpoints split the lane evenly; the last block stands 60 before the finish, guards
  // the final stretch and shows no marker.
  const int checkpoints = 1 + season_ / 3 + (seasonLevel_ >= 5 ? 1 : 0);
  std::vector<float> blocks;
  for (int i = 0; i < checkpoints; ++i)
    blocks.push_back(Round10(length_ * float(i + 1) / float(checkpoints + 1)));
  // 60 short of the finish: its pads launch the runner about 65 on, 85 in a fire rush, and a
  // runner carried over the goal line comes down on the end zone, not in the finish zone.
  blocks.push_back(length_ - 60.f);

  // The run has three hearts for the whole lane: the dangers a level holds are counted in the
  // hearts they cost on average, and once the level's allowance (tuned toward the target curve)
  // is spent the rest of the lane gets harmless patterns. Without it the long chase levels
  // piled up twenty defenders and were all but never won.
  heartsLeft_ = danger_ - GuardsHearts * float(blocks.size());
  teammatesLeft_ = 1 + season_ / 4 + (chase_ ? 1 : 0);
  nextTeammateZ_ = 60.f;
  patternEnd_ = -RoomToCross;
  // Two levels of three hold a key, so the chest game (three keys) comes about every sixth
  // level: with one in three it came every ninth, and paid too little of a skin's price.
  keysLeft_ = level_ % 3 != 0 ? 1 : 0;
  keyZ_ = Round10(length_ * (0.4f + 0.3f * rng_.Value()));
  bindings_ = Json::array();

  float start = 0.f;
  for (size_t j = 0; j < blocks.size(); ++j) {
    const bool last = j + 1 == blocks.size();
    Json section = Object("Transform", "section" + std::to_string(j), Vec3(0.f));
    section["children"] = Json::array();
    Json block = MakeBlock(int(j), blocks[j]);
    if (j == 0) Signs(section);
    blockZ_ = blocks[j];
    groundZ_ = j == 0 ? FirstPattern : start + PadLanding;
    FillSection(start + (j == 0 ? FirstPattern : 20.f), blocks[j] - 60.f, section, block);
    Decorations(start, blocks[j], section);
    Json hook = Hook(Id("reset"), start);
    section["children"].insert(section["children"].begin(), std::move(hook));
    AddChild(section, std::move(block));
    // A block is bound in the hook at its own line (the next section's), so a restart from
    // this very checkpoint still reaches it and hides its defenders; the last block's marker
    // stays hidden.
    Bind("cp" + std::to_string(j), "RefreshBlocks");
    if (!last) bindings_.push_back(Json::array({"cp" + std::to_string(j), "CheckpointStatus", true}));
    else AddChild(section, Hook(Id("reset"), blocks[j]));
    objects.push_back(std::move(section));
    start = blocks[j];
  }

  // The finish marker; the end zone behind it takes its landing circles and coins. The ball
  // leaves the hand about 45 past the line and comes down about 187 + 425 b past it, b the
  // throw's power after the arm, at most a fresh arm's full throw (338). The best circle lies
  // under a fresh arm's whole perfect band (321 to 338), so every arm's perfect lands in it;
  // the others touch each other and it, nearer and nearer, and begin past 253, where the
  // strongest arm's stop in the timing bar's end bands comes down: a stop as weak as the bar's
  // own reaches no circle (docs/finish.md).
  Json finish = Object("FinishPos", "finish", {0.f, 0.f, length_});
  const int circles = 5;
  const float bestZ = 330.f, bestRadius = 11.f, radius = 8.f;
  for (int i = 0; i < circles; ++i) {
    const bool best = i == circles - 1;
    const float z = best ? bestZ : bestZ - bestRadius - radius * float(2 * (circles - 1 - i) - 1);
    Json c = Object("FinishCircle", "circle" + std::to_string(i), {0.f, 0.f, z});
    c["type"] = i % 2 == 0 ? "mul" : "coins";
    c["radius"] = Num(best ? bestRadius : radius);
    AddChild(finish, std::move(c));
  }
  // The zone's coins lie where the slowing runner still reaches them, a reward for the finish
  // that a novice, who seldom turns for a coin on the lane, takes too: most of what play pays it.
  for (int i = 0; i < ZoneCoins; ++i)
    AddChild(finish, Object("ItemCoin", "zonecoin" + std::to_string(i), {0.f, 1.5f, 8.f + 1.f * float(i)}));
  objects.push_back(std::move(finish));
  return doc;
}

void LevelGenerator::Ground(Json& objects) {
  Json ground = Object("StaticCombine", "ground", Vec3(0.f));
  // Beyond the end zone too: a strong arm's throw comes down up to about 600 past the line.
  const float from = -160.f, to = length_ + 610.f;
  int piece = 0;
  for (float z = from; z < to; z += 100.f) {
    const float len = std::min(100.f, to - z);
    Json g = Model("lane" + std::to_string(piece++), "box", look_.road, {0.f, -0.5f, z + len / 2},
                   {2 * Lane + 4.f, 1.f, len}, Vec3(0.f), "box");
    g["layer"] = "Terrain";
    AddChild(ground, std::move(g));
  }
  int line = 0;
  for (float z = 0.f; z < length_; z += 25.f)
    AddChild(ground, Model("yard" + std::to_string(line++), "plane", look_.roadLines,
                           {0.f, 0.02f, z}, {2 * Lane, 1.f, 0.4f}));
  AddChild(ground, Model("endzone", "plane", look_.accent, {0.f, 0.02f, length_ + 182.5f},
                         {2 * Lane, 1.f, 355.f}));
  AddChild(ground, Model("goalline", "plane", look_.roadLines, {0.f, 0.03f, length_}, {2 * Lane, 1.f, 1.f}));
  objects.push_back(std::move(ground));
}

// Two boards by the start; which one shows depends on the edition.
void LevelGenerator::Signs(Json& section) {
  for (int i = 0; i < 2; ++i) {
    const bool china = i == 1;
    const float x = china ? -30.f : 30.f;
    Json sign = Object("ChineseVisibility", china ? "sign_cn" : "sign", {x, 0.f, 30.f}, {0.f, china ? 20.f : -20.f, 0.f});
    sign["shouldBeShown"] = china;
    AddChild(sign, Model(std::string(china ? "sign_cn" : "sign") + "_board", "box", look_.accent,
                         {0.f, 5.f, 0.f}, {12.f, 6.f, 0.5f}));
    AddChild(section, std::move(sign));
  }
}

Json LevelGenerator::MakeBlock(int index, float z) {
  const std::string id = "cp" + std::to_string(index);
  Json block = Object("CheckpointBlock", id, {0.f, 0.f, z});
  block["approachCenter"] = Vec({0.f, 3.f, -80.f});
  block["approachSize"] = Vec({2 * Lane + 4.f, 8.f, 4.f});
  block["lineCenter"] = Vec({0.f, 3.f, 0.f});
  block["lineSize"] = Vec({2 * Lane + 4.f, 8.f, 2.f});
  block["jumpsTransform"] = id + "_pads";
  block["objCheckpoint"] = id + "_marker";
  Json pads = Object("Transform", id + "_pads", {0.f, 0.f, -45.f});
  const int count = season_ >= 6 ? 3 : 4;
  for (int k = 0; k < count; ++k) {
    const float x = count == 4 ? -15.f + 10.f * float(k) : -12.f + 12.f * float(k);
    Json pad = Object("ItemJump", id + "_pad" + std::to_string(k), {x, 0.f, 0.f});
    Json zone = Object("JumpTrigger", id + "_jump" + std::to_string(k), {0.f, 1.f, 0.f});
    zone["jumpForce"] = 2;
    zone["radius"] = 3;
    AddChild(pad, std::move(zone));
    AddChild(pads, std::move(pad));
  }
  AddChild(block, std::move(pads));
  AddChild(block, Model(id + "_marker", "box", look_.accent, {0.f, 0.02f, 0.f}, {2 * Lane, 0.04f, 1.5f}));
  // Guards stand in front of the line with gaps between them, so the pads are a help, not
  // the only way through.
  const int guards = std::min(4, 2 + season_ / 4);
  const float spacing = 2 * (Lane - 4.f) / float(guards);
  for (int k = 0; k < guards; ++k) {
    const float x = -Lane + 4.f + spacing * (float(k) + 0.5f) + rng_.Range(-1.5f, 1.5f);
    Json guard = Object("GameEnemy", id + "_guard" + std::to_string(k), {x, 0.f, -20.f}, FacingRunner);
    guard["type"] = "checkpoint";
    AddChild(block, std::move(guard));
  }
  return block;
}

void LevelGenerator::Decorations(float z0, float z1, Json& section) {
  Json group = Object("EventDecorationLogic", Id("deco"), Vec3(0.f));
  const std::string gid = group["id"];
  int k = 0;
  for (float z = z0 + 30.f; z < z1; z += 60.f + rng_.Range(0.f, 30.f)) {
    const float side = k % 2 == 0 ? 1.f : -1.f;
    AddChild(group, Object("EventDecoration", gid + "_" + std::to_string(k++),
                           {side * rng_.Range(Lane + 4.f, Lane + 9.f), 0.f, z},
                           {0.f, rng_.Range(0.f, 360.f), 0.f}));
  }
  if (k > 0) AddChild(section, std::move(group));
}

void LevelGenerator::FillSection(float z0, float z1, Json& section, Json& block) {
  float z = z0;
  while (z < z1) {
    if (teammatesLeft_ > 0 && z >= nextTeammateZ_) {
      Teammate(z, section);
      --teammatesLeft_;
      nextTeammateZ_ = z + length_ / float(teammatesLeft_ + 2);
      z += 20.f;
      continue;
    }
    if (keysLeft_ > 0 && z >= keyZ_) {
      Key(z, section);
      --keysLeft_;
      z += 25.f;
      continue;
    }
    // No pattern reaches further than this, so none spills into the block's approach.
    constexpr float LongestPattern = 65.f;
    if (z + LongestPattern > z1) break;
    const Pattern p = Pick();
    // The gauntlet meets the runner on the ground; it is shorter than the longest pattern and so
    // still fits the short sections of the later seasons.
    const bool gauntlet = p == Pattern::Defenders && GauntletNext();
    if (p == Pattern::Defenders) z = std::max(z, (gauntlet ? groundZ_ : FirstPattern) + DefenderRunIn);
    if (AsksPlace(p)) z = std::max(z, patternEnd_ + RoomToCross);
    if (z + (gauntlet ? GauntletSpan : LongestPattern) > z1) break;
    heartsLeft_ -= Hearts(p);
    const float used = Emit(p, z, section, block);
    patternEnd_ = z + used;
    // A dangerous level packs its patterns closer (walls and moving blocks still keep their
    // room to cross).
    const float packed = math::Clamp(2.f / danger_, 0.5f, 1.f);
    const float gap = (chase_ ? 45.f : std::max(14.f, 32.f - 1.6f * float(season_))) * packed;
    z += used + gap + rng_.Range(0.f, 10.f);
  }
}

bool LevelGenerator::GauntletNext() const { return season_ >= 1 && !firstDefenders_; }

float LevelGenerator::GauntletInner() const {
  const float wide = math::Clamp((GauntletTight - danger_) / (GauntletTight - GauntletWide), 0.f, 1.f);
  return PairInner + (GauntletWideInner - PairInner) * wide;
}

// A wall's open slot and a moving block's clear side are one place on the lane; the runner
// needs room to reach it from wherever the pattern before left it (a spinning bar sends it to
// a side, a wall's slot may be at the other edge).
bool LevelGenerator::AsksPlace(Pattern p) { return p == Pattern::Wall || p == Pattern::Moving; }

// What a pattern costs the allowance; defenders are charged one by one as they are placed.
float LevelGenerator::Hearts(Pattern p) {
  switch (p) {
    case Pattern::Moving: return MovingHearts;
    case Pattern::Wall:
    case Pattern::Statics:
    case Pattern::Ball:
    case Pattern::Push:
    case Pattern::JumpWall: return TrapHearts;
    default: return 0.f;
  }
}

LevelGenerator::Pattern LevelGenerator::Pick() {
  // A new player meets running defenders on the very first level, not only its guards; from
  // the second season on every level opens its defenders with a gauntlet (Defenders).
  if ((level_ == 0 || season_ >= 1) && !firstDefenders_) return Pattern::Defenders;
  const float s = float(season_);
  float w[int(Pattern::Count)] = {};
  w[int(Pattern::Coins)] = 4.f;
  w[int(Pattern::Wall)] = 2.f + s / 4.f;
  // From the second season on defenders take most of the allowance: five near misses in a run
  // start a fire rush, and a skilled player should reach one in a level of three.
  w[int(Pattern::Defenders)] = season_ >= 1 ? 7.f + s / 3.f : (chase_ ? 4.5f : 2.f);
  w[int(Pattern::Statics)] = season_ >= 1 ? 1.5f : 0.5f;
  w[int(Pattern::Ball)] = season_ >= 1 ? 1.f + s / 6.f : 0.f;
  w[int(Pattern::Push)] = season_ >= 2 ? 1.f : 0.f;
  w[int(Pattern::Moving)] = season_ >= 1 ? 1.f + s / 6.f : 0.4f;
  // The harmless patterns other than coins thin out as the danger grows.
  const float calm = math::Clamp(2.f / danger_, 0.25f, 1.f);
  w[int(Pattern::Water)] = 0.8f * calm;
  w[int(Pattern::Pickup)] = 0.8f * calm;
  w[int(Pattern::Props)] = calm;
  w[int(Pattern::JumpWall)] = season_ >= 6 ? 0.5f : 0.f;
  if (heartsLeft_ < DefenderHearts) w[int(Pattern::Defenders)] = 0.f;
  for (int i = 0; i < int(Pattern::Count); ++i)
    if (i != int(Pattern::Defenders) && Hearts(Pattern(i)) > heartsLeft_) w[i] = 0.f;
  float total = 0.f;
  for (float v : w) total += v;
  float r = rng_.Range(0.f, total);
  for (int i = 0; i < int(Pattern::Count); ++i) {
    if (r < w[i]) return Pattern(i);
    r -= w[i];
  }
  return Pattern::Coins;
}

float LevelGenerator::Emit(Pattern p, float z, Json& section, Json& block) {
  switch (p) {
    case Pattern::Coins: return CoinLine(z, 1.5f, section);
    case Pattern::Wall: return Wall(z, section);
    case Pattern::Defenders: return Defenders(z, block);
    case Pattern::Statics: return Statics(z, section);
    case Pattern::Ball: return Ball(z, section);
    case Pattern::Push: return Push(z, section);
    case Pattern::Moving: return Moving(z, section);
    case Pattern::Water: return Water(z, section);
    case Pattern::Pickup: return Pickup(z, section);
    case Pattern::Props: return Props(z, section);
    case Pattern::JumpWall: return JumpWall(z, section);
    case Pattern::Count: break;
  }
  return 0.f;
}

// A snaking line of coins; now and then inside a group that the reset shows again.
float LevelGenerator::CoinLine(float z, float y, Json& into) {
  // Long enough lines that play alone pays a 500-coin skin in about fifteen levels.
  const int count = 8 + rng_.Range(0, 7);
  const float x0 = rng_.Range(-Lane + 6.f, Lane - 6.f), sway = rng_.Range(0.f, 5.f);
  const bool hidden = rng_.Value() < 0.15f;
  Json group = Object("ObjectHide", Id("hide"), Vec3(0.f));
  Json& target = hidden ? group : into;
  for (int i = 0; i < count; ++i) {
    const std::string id = Id("coin");
    const float x = math::Clamp(x0 + sway * std::sin(float(i) * 0.6f), -Lane + 2.f, Lane - 2.f);
    AddChild(target, Object("ItemCoin", id, {x, y, z + 5.f * float(i)}));
    Bind(id, "ResetCoin");
  }
  if (hidden) {
    bindings_.push_back(Json::array({group["id"], "ObjectStatus", true}));
    AddChild(into, std::move(group));
  }
  return 5.f * float(count);
}

Json LevelGenerator::Breakable(const std::string& id, Vec3 pos, Vec3 size, int breakId) {
  Json b = Object("ObjectBreak", id, pos, Vec3(0.f), size);
  b["break_id"] = breakId;
  b["mesh"] = "box";
  b["color"] = breakId < 0 ? kSolidColor : kBreakColors[breakId % 3];
  if (breakId >= 0) Bind(id, "RestoreObjectBreak");
  return b;
}

// A row of blocks across the lane with one or two open slots; later seasons mix in solid
// concrete, never in every slot.
float LevelGenerator::Wall(float z, Json& into) {
  const int slots = 6;
  const float w = 2 * (Lane - 2.f) / float(slots);
  const int open = rng_.Range(0, slots);
  const int open2 = season_ < 4 && rng_.Value() < 0.5f ? rng_.Range(0, slots) : -1;
  const float solidChance = season_ >= 1 ? std::min(0.45f, 0.1f + 0.03f * float(season_)) : 0.f;
  const int breakId = rng_.Range(0, 3);
  for (int k = 0; k < slots; ++k) {
    if (k == open || k == open2) continue;
    const int id = rng_.Value() < solidChance ? -1 : breakId;
    const float h = 2.5f + rng_.Range(0.f, 1.f);
    AddChild(into, Breakable(Id("block"), {-Lane + 2.f + w * (float(k) + 0.5f), h / 2, z + 1.5f},
                             {w - 0.4f, h, 3.f}, id));
  }
  return 6.f;
}

// Defenders hang below the block that ends the section (local to it). On chase levels, and
// from the second season on in half the groups elsewhere, they come in pairs either side of
// the lane: the runner passes between them, near enough to both that each one it slips by is
// a near miss (fire points), where a lone defender is mostly passed far off. From the second
// season on a level's first group is a gauntlet of four pairs whatever its allowance: five near
// misses in one run start a fire rush, and a level whose allowance held fewer defenders than
// that gave a skilled player none (a fire rush in one level of twenty); it is charged as any.
// At a low allowance its pairs stand wider (GauntletInner): the near misses are a risk the
// daring take, not a toll on every runner.
float LevelGenerator::Defenders(float z, Json& block) {
  const bool gauntlet = GauntletNext();
  firstDefenders_ = true;
  const bool pairs = gauntlet || chase_ || (season_ >= 1 && rng_.Value() < 0.5f);
  const float inner = gauntlet ? GauntletInner() : PairInner;
  const int wanted = pairs ? 2 * (1 + rng_.Range(0, 2 + season_ / 6)) : std::min(6, 1 + rng_.Range(0, 2 + season_ / 3));
  const int count = gauntlet ? GauntletPairs * 2 : std::max(1, std::min(wanted, int(heartsLeft_ / DefenderHearts)));
  heartsLeft_ = std::max(0.f, heartsLeft_ - DefenderHearts * float(count));
  for (int i = 0; i < count; ++i) {
    float x;
    if (pairs) x = (i % 2 == 0 ? 1.f : -1.f) * rng_.Range(inner, Lane - 4.f);
    else x = rng_.Range(-Lane + 3.f, Lane - 3.f);
    const float dz = z + 12.f * float(pairs ? i / 2 : i) + rng_.Range(0.f, 4.f);
    Json e = Object("GameEnemy", Id("enemy"), {x, 0.f, dz - blockZ_}, FacingRunner);
    e["type"] = rng_.Value() < (chase_ ? 0.2f : 0.35f) ? "stay" : "run";
    AddChild(block, std::move(e));
  }
  return 12.f * float(count) + 10.f;
}

float LevelGenerator::Statics(float z, Json& into) {
  const int count = 2 + rng_.Range(0, 2);
  const float spacing = 2 * Lane / float(count);
  for (int i = 0; i < count; ++i) {
    const std::string id = Id("dummy");
    const float x = -Lane + spacing * (float(i) + 0.5f) + rng_.Range(-2.f, 2.f);
    Json d = Object("EnemyStatic", id, {x, 0.f, z + rng_.Range(0.f, 8.f)}, FacingRunner);
    d["bodyTransform"] = id + "_body";
    AddChild(d, Model(id + "_body", "capsule", "#d9c9a0", {0.f, 2.5f, 0.f}, {2.f, 5.f, 2.f}));
    AddChild(into, std::move(d));
    Bind(id, "ResetEnemyStatic");
  }
  return 12.f;
}

// The ball waits well ahead on a tilted mount; released, it flies up and back at the runner.
float LevelGenerator::Ball(float z, Json& into) {
  const std::string id = Id("ball");
  const float r = 2.5f + rng_.Range(0.f, 1.5f);
  Json mount = Object("Transform", id + "_mount", {rng_.Range(-12.f, 12.f), r, z + 50.f}, {-30.f, 0.f, 0.f});
  Json ball = Object("TrapBall", id, Vec3(0.f));
  ball["hitRadius"] = Num(r);
  ball["activationRadius"] = Num(45.f + 2.f * float(season_));
  ball["break_id"] = rng_.Range(0, 3);
  ball["color"] = "#8a5a3a";
  AddChild(mount, std::move(ball));
  AddChild(into, std::move(mount));
  Bind(id, "ResetTrapBall");
  return 60.f;
}

// A launcher beside the lane flinging blocks across it.
float LevelGenerator::Push(float z, Json& into) {
  const std::string id = Id("push");
  const float side = rng_.Value() < 0.5f ? 1.f : -1.f;
  const Vec3 pos(side * (Lane + 4.f), 2.f, z + 10.f), rot(0.f, side > 0 ? -90.f : 90.f, 0.f);
  AddChild(into, Object("Transform", id + "_from", pos, rot));
  Json p = Object("TrapPush", id, pos, rot, Vec3(3.5f));
  p["targetPos"] = id + "_from";
  p["pushForce"] = Num(rng_.Range(40.f, 64.f));
  p["time_reload"] = Num(rng_.Range(1.2f, 2.f));
  p["start_delay"] = Num(rng_.Range(0.f, 1.5f));
  p["randomValues"] = rng_.Value() < 0.5f;
  p["break_id"] = season_ >= 5 && rng_.Value() < 0.3f ? -1 : rng_.Range(0, 3);
  p["mesh"] = "box";
  p["color"] = look_.stone;
  AddChild(into, std::move(p));
  return 25.f;
}

// A block shuttling across most of the lane, or a bar spinning about the vertical.
float LevelGenerator::Moving(float z, Json& into) {
  const std::string id = Id("move");
  const bool spin = rng_.Value() < 0.35f;
  Json m;
  if (spin) {
    AddChild(into, Object("Transform", id + "_far", {0.f, 1.5f, z + 10.f}));
    m = Object("ObjectMoving", id, {0.f, 1.5f, z + 10.f}, Vec3(0.f), {24.f, 2.f, 2.f});
    m["isRotY"] = true;
    m["speed"] = Num(rng_.Range(60.f, 110.f));
  } else {
    // It stops short of the far touchline, so a runner that cannot time it has a way by there.
    const float side = rng_.Value() < 0.5f ? 1.f : -1.f;
    AddChild(into, Object("Transform", id + "_far", {side * (Lane - 10.f), 1.5f, z + 5.f}));
    m = Object("ObjectMoving", id, {-side * (Lane - 5.f), 1.5f, z + 5.f}, Vec3(0.f), {8.f, 3.f, 3.f});
    m["isMove"] = true;
    m["speed"] = Num(rng_.Range(0.8f, 1.4f));
    m["time_delay"] = Num(rng_.Range(0.f, 1.f));
    m["timer_delay"] = Num(0.5f);
    m["timeChanging"] = true;
    m["time_change_to"] = Num(rng_.Range(0.4f, 1.f));
    m["time_change_back"] = Num(rng_.Range(0.4f, 1.f));
  }
  m["trans_target"] = id + "_far";
  m["break_id"] = season_ >= 4 && rng_.Value() < 0.5f ? -1 : rng_.Range(0, 3);
  m["mesh"] = "box";
  m["color"] = m["break_id"] == -1 ? kSolidColor : kBreakColors[m["break_id"].get<int>() % 3];
  AddChild(into, std::move(m));
  Bind(id, "ResetTiming");
  return 20.f;
}

// Shallow water across the lane, with coins to splash through.
float LevelGenerator::Water(float z, Json& into) {
  const float len = 20.f + rng_.Range(0.f, 20.f);
  Json w = Object("WaterSplash", Id("water"), {0.f, 0.05f, z + len / 2}, Vec3(0.f), {2 * Lane, 0.1f, len});
  w["color"] = look_.water;
  AddChild(into, std::move(w));
  CoinLine(z + 3.f, 1.5f, into);
  return len;
}

// A shield, or a balloon with a trail of coins up in the air after it.
float LevelGenerator::Pickup(float z, Json& into) {
  const float x = rng_.Range(-12.f, 12.f);
  if (rng_.Value() < 0.5f) {
    const std::string id = Id("shield");
    AddChild(into, Object("ShieldTrigger", id, {x, 1.5f, z}));
    Bind(id, "ResetShield");
    return 10.f;
  }
  const std::string id = Id("fly");
  Json f = Object("FlyTrigger", id, {x, 1.5f, z});
  f["fly_time"] = Num(2.f + rng_.Range(0.f, 1.f));
  f["fly_power"] = Num(0.3f);
  AddChild(into, std::move(f));
  Bind(id, "ResetFly");
  return 15.f + CoinLine(z + 15.f, 9.f, into);
}

// Things to knock about by the lane; tumbleweeds roll in from the sides in the deserts.
float LevelGenerator::Props(float z, Json& into) {
  const float side = rng_.Value() < 0.5f ? 1.f : -1.f;
  const int cubes = 2 + rng_.Range(0, 3);
  for (int i = 0; i < cubes; ++i) {
    Json c = Object("BonusCube", Id("cube"), {side * rng_.Range(10.f, Lane - 2.f), 1.25f + 2.5f * float(i % 2), z + 3.f * float(i)},
                    {0.f, rng_.Range(0.f, 90.f), 0.f}, Vec3(2.5f));
    c["color"] = kBreakColors[i % 3];
    AddChild(into, std::move(c));
  }
  Json s = Object("BonusSphere", Id("sphere"), {-side * rng_.Range(8.f, Lane - 4.f), 3.f, z + 8.f});
  s["color"] = look_.accent;
  AddChild(into, std::move(s));
  if (look_.desert)
    AddChild(into, Object("Tumbleweed", Id("weed"), {side * (Lane + 10.f), 2.f, z + 40.f}, Vec3(0.f), Vec3(3.f)));
  return 15.f;
}

// A low solid wall across the whole lane, with jump zones covering the lane in front of it.
float LevelGenerator::JumpWall(float z, Json& into) {
  for (int k = 0; k < 4; ++k) {
    Json j = Object("JumpTrigger", Id("ramp"), {-15.f + 10.f * float(k), 0.f, z});
    j["jumpForce"] = 2;
    j["radius"] = 7;
    AddChild(into, std::move(j));
  }
  const int slots = 5;
  const float w = 2 * Lane / float(slots);
  for (int k = 0; k < slots; ++k)
    AddChild(into, Breakable(Id("block"), {-Lane + w * (float(k) + 0.5f), 0.6f, z + 25.f}, {w, 1.2f, 2.f}, -1));
  return 30.f;
}

void LevelGenerator::Teammate(float z, Json& into) {
  const std::string id = Id("mate");
  const float side = rng_.Value() < 0.5f ? 1.f : -1.f;
  AddChild(into, Object("GameTeammate", id, {side * rng_.Range(6.f, 14.f), 0.f, z}, FacingRunner));
  Bind(id, "PrepareTeammate");
}

// A key between two crates: taking it costs a little risk.
void LevelGenerator::Key(float z, Json& into) {
  const float x = rng_.Range(-12.f, 12.f);
  AddChild(into, Object("ItemKey", Id("key"), {x, 1.5f, z + 10.f}));
  AddChild(into, Breakable(Id("block"), {x - 5.f, 1.5f, z + 10.f}, {3.f, 3.f, 3.f}, 0));
  AddChild(into, Breakable(Id("block"), {x + 5.f, 1.5f, z + 10.f}, {3.f, 3.f, 3.f}, 0));
}
