#include <cstdio>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "app/CommandLine.h"
#include "app/Game.h"
#include "engine/Log.h"
#include "engine/QuotedText.h"

int main(int argc, char** argv) {
#if defined(__GLIBC__)
  // Blocks of 64 KiB and more come from the system and go back to it when freed. Left alone,
  // glibc raises this threshold once such a block is freed and serves the next ones from the
  // heap, where a level's load buffers, each a little larger or smaller than the last, left
  // holes that over a day of play grew to a fifth of the process.
  mallopt(M_MMAP_THRESHOLD, 64 * 1024);
#endif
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
