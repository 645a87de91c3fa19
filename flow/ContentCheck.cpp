// LevelFormat::ValidateContent: the checks that need the whole folder or the meaning of the
// objects beyond their format: file numbering, seasons' countries, and the rules that keep a
// level playable and restartable.
#include <algorithm>
#include <map>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/FileIO.h"
#include "flow/LevelFormat.h"

using nlohmann::json;

namespace LevelFormat {
namespace {

// An object with its world pose, in hierarchy order.
struct Placed {
  const LevelObject* object;
  const LevelObject* parent;
  const LevelObject* block;  // the nearest CheckpointBlock above, if any
  Vec3 position;
  Vec3 scale;
};

void Flatten(const std::vector<LevelObject>& list, const LevelObject* parent, const LevelObject* block,
             const Mat4& toWorld, std::vector<Placed>& out) {
  for (const auto& o : list) {
    const Mat4 m = toWorld * math::Compose(o.position, math::Euler(o.rotation), o.scale);
    const Vec3 scale(glm::length(Vec3(m[0])), glm::length(Vec3(m[1])), glm::length(Vec3(m[2])));
    out.push_back({&o, parent, block, Vec3(m[3]), scale});
    Flatten(o.children, &o, o.kind == "CheckpointBlock" ? &o : block, m, out);
  }
}

class LevelCheck {
 public:
  LevelCheck(const LevelData& level, const std::string& file, std::vector<LevelIssue>& issues)
      : level_(level), file_(file), issues_(issues) {
    Flatten(level.objects, nullptr, nullptr, Mat4(1.f), placed_);
  }

  void Run(int expectedLevel) {
    Numbering(expectedLevel);
    ResetCoverage();
    CheckpointPads();
    DefendersInBlocks();
    FinishBeyondCheckpoints();
    ClearPath();
  }

 private:
  void Error(const std::string& object, const std::string& field, const std::string& message) {
    issues_.push_back({file_, object, field, message});
  }

  void Numbering(int n) {
    if (level_.level != n) Error("-", "level", "expected " + std::to_string(n) + " as the file name says");
    if (level_.season != n / SeasonLevels) Error("-", "season", "expected " + std::to_string(n / SeasonLevels));
    if (level_.seasonLevel != n % SeasonLevels)
      Error("-", "seasonLevel", "expected " + std::to_string(n % SeasonLevels));
    const int l = n % SeasonLevels;
    if (level_.chase != (l == 2 || l == 5 || l == 8)) Error("-", "chase", "does not match the level in season");
  }

  // The level reset reaches objects only through hooks: every block must be refreshed and
  // every teammate prepared, or a restart leaves them spent. The last block keeps its marker
  // hidden, so nothing may show it again.
  void ResetCoverage() {
    std::map<std::string, std::set<std::string>> bound;  // target -> operations
    const LevelObject* lastBlock = nullptr;
    for (const auto& p : placed_)
      if (p.object->kind == "CheckpointBlock") lastBlock = p.object;
    for (const auto& p : placed_) {
      if (p.object->kind != "ObjectReset") continue;
      for (const auto& b : p.object->Bindings("objEvent")) {
        bound[b.target].insert(b.operation);
        if (lastBlock && b.target == lastBlock->id && b.operation == "CheckpointStatus" && b.value == true)
          Error(p.object->id, "objEvent", "shows the marker of the last checkpoint block");
      }
    }
    for (const auto& p : placed_) {
      const std::string& kind = p.object->kind;
      const char* needed = kind == "CheckpointBlock" ? "RefreshBlocks"
                           : kind == "GameTeammate"  ? "PrepareTeammate"
                                                     : nullptr;
      if (needed && !bound[p.object->id].count(needed))
        Error(p.object->id, "id", std::string("no ObjectReset binds ") + needed);
    }
  }

  // Difficulty 0 and 1 light a pad and its neighbour, so a block needs two pads.
  void CheckpointPads() {
    for (const auto& p : placed_) {
      if (p.object->kind != "CheckpointBlock") continue;
      int pads = 0;
      Count(p.object->children, "ItemJump", pads);
      if (pads < 2) Error(p.object->id, "children", "needs at least two ItemJump pads");
    }
  }

  // Only a block's refresh prepares defenders; one outside every block would never wake.
  void DefendersInBlocks() {
    for (const auto& p : placed_)
      if (p.object->kind == "GameEnemy" && !p.block)
        Error(p.object->id, "id", "defender outside every CheckpointBlock is never prepared");
  }

  static void Count(const std::vector<LevelObject>& list, const char* kind, int& n) {
    for (const auto& o : list) {
      if (o.kind == kind) ++n;
      Count(o.children, kind, n);
    }
  }

  void FinishBeyondCheckpoints() {
    const Placed* finish = nullptr;
    for (const auto& p : placed_)
      if (p.object->kind == "FinishPos") finish = &p;
    if (!finish) return;
    for (const auto& p : placed_)
      if (p.object->kind == "CheckpointBlock" && p.position.z >= finish->position.z)
        Error(p.object->id, "position", "checkpoint block at or beyond the finish");
  }

  // A wall of solid blocks (break_id -1) spanning the whole lane is passable only by a jump:
  // a standalone jump zone or a balloon within 80 units before it. Blocks whose depths
  // overlap along z form one wall.
  void ClearPath() {
    struct Solid {
      const LevelObject* object;
      float z0, z1, x0, x1;
    };
    std::vector<Solid> solids;
    std::vector<float> jumps;
    for (const auto& p : placed_) {
      const std::string& kind = p.object->kind;
      if (kind == "ObjectBreak" && p.object->Integer("break_id") == -1)
        solids.push_back({p.object, p.position.z - p.scale.z / 2, p.position.z + p.scale.z / 2,
                          p.position.x - p.scale.x / 2, p.position.x + p.scale.x / 2});
      const bool standaloneJump = kind == "JumpTrigger" && !(p.parent && p.parent->kind == "ItemJump");
      if (standaloneJump || kind == "FlyTrigger") jumps.push_back(p.position.z);
    }
    std::sort(solids.begin(), solids.end(), [](const Solid& a, const Solid& b) { return a.z0 < b.z0; });
    for (size_t i = 0; i < solids.size();) {
      size_t j = i;
      float z1 = solids[i].z1;
      std::vector<std::pair<float, float>> spans;
      while (j < solids.size() && solids[j].z0 <= z1) {
        z1 = std::max(z1, solids[j].z1);
        spans.emplace_back(solids[j].x0, solids[j].x1);
        ++j;
      }
      if (CoversLane(spans)) {
        const float z0 = solids[i].z0;
        const bool jump = std::any_of(jumps.begin(), jumps.end(), [&](float z) { return z < z0 && z >= z0 - 80; });
        if (!jump) Error(solids[i].object->id, "position", "solid wall across the lane with no jump before it");
      }
      i = j;
    }
  }

  // True when no gap of at least the runner's width (3 units) is left inside the lane.
  static bool CoversLane(std::vector<std::pair<float, float>> spans) {
    constexpr float RunnerWidth = 3.f;
    std::sort(spans.begin(), spans.end());
    float free = -LaneHalfWidth;
    for (auto [x0, x1] : spans) {
      if (x0 - free >= RunnerWidth) return false;
      free = std::max(free, x1);
    }
    return LaneHalfWidth - free < RunnerWidth;
  }

  const LevelData& level_;
  const std::string& file_;
  std::vector<LevelIssue>& issues_;
  std::vector<Placed> placed_;
};

std::optional<json> ReadJson(const std::string& dir, const std::string& name,
                             std::vector<LevelIssue>& issues) {
  const auto text = FileIO::ReadText(dir + "/" + name);
  if (!text) {
    issues.push_back({name, "-", "-", "missing"});
    return std::nullopt;
  }
  json doc = json::parse(*text, nullptr, false);
  if (doc.is_discarded()) {
    issues.push_back({name, "-", "-", "not valid JSON"});
    return std::nullopt;
  }
  return doc;
}

}  // namespace

std::vector<LevelIssue> ValidateContent(const std::string& contentDir) {
  std::vector<LevelIssue> issues;
  for (int n = 0; n < LevelCount; ++n) {
    const std::string name = ContentFile("Levels/lvl" + std::to_string(n));
    const auto doc = ReadJson(contentDir, name, issues);
    if (!doc) continue;
    if (const auto level = ParseLevel(*doc, name, Mode::Validator, issues))
      LevelCheck(*level, name, issues).Run(n);
  }
  std::map<int, std::string> countries;  // country -> file holding it
  for (int s = 0; s < SeasonCount; ++s) {
    const std::string name = ContentFile("Levels/season" + std::to_string(s));
    const auto doc = ReadJson(contentDir, name, issues);
    if (!doc) continue;
    const auto season = ParseSeason(*doc, name, Mode::Validator, issues);
    if (!season) continue;
    if (season->season != s) issues.push_back({name, "-", "season", "expected " + std::to_string(s)});
    auto [it, fresh] = countries.emplace(season->country, name);
    if (!fresh) issues.push_back({name, "-", "country", "already the country of " + it->second});
  }
  return issues;
}

}  // namespace LevelFormat
