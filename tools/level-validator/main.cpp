// level-validator [CONTENT_DIR]: checks every level and season file of a content folder
// (default: the source tree's content/). Prints one line per problem, "file: object: field:
// message", and exits 1 when there is any; exits 0 silently when all is valid.
#include <cstdio>
#include <string>

#include "flow/LevelFormat.h"

int main(int argc, char** argv) {
  if (argc > 2 || (argc == 2 && std::string(argv[1]) == "--help")) {
    std::fprintf(stderr, "usage: level-validator [CONTENT_DIR]\n");
    return 2;
  }
  const std::string dir = argc == 2 ? argv[1] : std::string(EZ_SOURCE_DIR) + "/content";
  const auto issues = LevelFormat::ValidateContent(dir);
  for (const auto& issue : issues) std::printf("%s\n", issue.Line().c_str());
  return issues.empty() ? 0 : 1;
}
