// The two scenes of the game, built in code: the loader (build index 0) and the game (1).
#pragma once

class World;

inline constexpr int SceneLoader = 0;
inline constexpr int SceneGame = 1;

void RegisterGameScenes(World& world);
// What the application does when it quits: the game saves.
void QuitGame(World& world);
