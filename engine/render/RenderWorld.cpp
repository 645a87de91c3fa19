#include "engine/render/RenderWorld.h"

void RenderWorld::UpdateVisibility() {}
