#include "app/Game.h"
#include "engine/Log.h"

// Replaced by the SDL2 front end.
int RunWindow(const CommandLine&) {
  Log::Warning("no window front end in this build; use --headless");
  return 1;
}
