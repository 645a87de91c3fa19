#include <cstdio>

#include "app/CommandLine.h"
#include "app/Game.h"
#include "engine/Log.h"
#include "engine/QuotedText.h"

int main(int argc, char** argv) {
  const ParseResult parsed = ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
  if (!parsed.line) {
    std::fprintf(stderr, "endzone: %s\n", parsed.error.c_str());
    return 2;
  }
  const CommandLine& line = *parsed.line;
  if (line.help) {
    std::fputs(Usage(), stdout);
    return 0;
  }
  if (!line.logFile.empty() && !Log::OpenFile(line.logFile)) {
    std::fprintf(stderr, "endzone: cannot write the log file %s\n", Quoted(line.logFile).c_str());
    return 1;
  }
  return line.headless ? RunHeadless(line) : RunWindow(line);
}
