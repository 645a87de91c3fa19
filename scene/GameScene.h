// The level flow's part of the game scene, in the start-up order: the level manager with the
// road scenery and the finish anchor, the scenes manager, the rewarded videos, sound, the
// menu's managers and every screen. GameData must already be in the scene: these read GameData::data.
#pragma once

class World;

void BuildLevelFlow(World& w);
// The loader scene: the Preloader and what shows while it waits.
void BuildLoaderScene(World& w);
