#include "engine/ui/UISystem.h"

void UISystem::ProcessInput() {}
