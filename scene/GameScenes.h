// The two scenes of the game, built in code: the loader (build index 0) and the game (1).
#pragma once

class World;

inline constexpr int SceneLoader = 0;
inline constexpr int SceneGame = 1;

void RegisterGameScenes(World& world);
// What the application does when it quits: the recording ends and the game saves.
void QuitGame(World& world);
// The save of a quit alone, for a page that may be gone before it is shown again.
void SaveGame(World& world);
