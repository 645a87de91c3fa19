// level-generator [--seed N] [--out CONTENT_DIR] [--danger D]: writes every level and season
// resource (levels/lvl0..107.json, seasons/season0..11.json) from the seed, then checks the
// folder with the validator's rules. Each level's danger comes from the target curve and its
// calibration in content/balance (BalanceTuning); --danger gives every level the same one, as
// the calibration builds them. The same inputs always give the same bytes; the shipped content
// is the output for the default seed. Files whose text is unchanged are not rewritten.
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "BalanceTuning.h"
#include "ContentJson.h"
#include "LevelGenerator.h"
#include "SeasonGenerator.h"
#include "engine/FileIO.h"
#include "flow/LevelFormat.h"

namespace {

constexpr uint64_t DefaultSeed = 4;

bool Write(const std::string& dir, const std::string& resource, const ContentJson::Json& doc) {
  const std::string path = dir + "/" + LevelFormat::ContentFile(resource);
  const std::string text = ContentJson::Layout(doc);
  if (FileIO::ReadText(path) == text) return true;
  std::string error;
  if (FileIO::WriteAtomic(path, text, &error)) return true;
  std::fprintf(stderr, "level-generator: %s\n", error.c_str());
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  uint64_t seed = DefaultSeed;
  std::string out = std::string(EZ_SOURCE_DIR) + "/content";
  std::optional<float> danger;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--seed" && i + 1 < argc) {
      seed = std::strtoull(argv[++i], nullptr, 10);
    } else if (arg == "--out" && i + 1 < argc) {
      out = argv[++i];
    } else if (arg == "--danger" && i + 1 < argc) {
      danger = std::strtof(argv[++i], nullptr);
    } else {
      std::fprintf(stderr, "usage: level-generator [--seed N] [--out CONTENT_DIR] [--danger D]\n");
      return 2;
    }
  }
  std::string why;
  const std::optional<BalanceTuning> tuning =
      danger ? BalanceTuning::Uniform(*danger) : BalanceTuning::Load(std::string(EZ_SOURCE_DIR) + "/content/balance", &why);
  if (!tuning) {
    std::fprintf(stderr, "level-generator: %s\n", why.c_str());
    return 1;
  }
  if (!FileIO::MakeDirs(out + "/levels") || !FileIO::MakeDirs(out + "/seasons")) {
    std::fprintf(stderr, "level-generator: cannot create the folders under %s\n", out.c_str());
    return 1;
  }
  for (int n = 0; n < LevelFormat::LevelCount; ++n)
    if (!Write(out, "Levels/lvl" + std::to_string(n), LevelGenerator(seed, n, tuning->Danger(n)).Build())) return 1;
  for (int s = 0; s < LevelFormat::SeasonCount; ++s)
    if (!Write(out, "Levels/season" + std::to_string(s), SeasonGenerator(seed, s).Build())) return 1;
  const auto issues = LevelFormat::ValidateContent(out);
  for (const auto& issue : issues) std::printf("%s\n", issue.Line().c_str());
  return issues.empty() ? 0 : 1;
}
