// Runs the game with a parsed command line: headless on a simulated clock, or in a window.
#pragma once

#include "app/CommandLine.h"

// Returns the process exit code.
int RunHeadless(const CommandLine& line);
int RunWindow(const CommandLine& line);
// Common start: data folder, log file, trace, scenes registered and the first scene loaded.
bool StartGame(World& world, const CommandLine& line);
