// Raised by the level manager as a level comes in.
#pragma once

// Raised by the menu as it begins to prepare the level (before its seasonal events, weather,
// season and build draw from the game's generator): a level's replay records the generator
// here, and its playback sets it here.
struct LevelBuildBegins {};

// A freshly built level placed its finish line at z: the progress bar measures the run by it.
struct FinishPlaced {
  float z;
};

// The level stands ready for an attempt (the runner and its pieces reset): the waiting screen
// goes, and the menu shows the country just reached or counts the rank.
struct LevelReady {};
