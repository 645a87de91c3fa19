// What a widget is told about the pointer. Positions are UI pixels: origin at the bottom left
// of the screen, y up (UISystem::ScreenToUI converts window pixels).
#pragma once

#include "engine/Math.h"

struct PointerEvent {
  Vec2 position{0.f};
  Vec2 pressPosition{0.f};  // where the press began
  Vec2 delta{0.f};          // movement since the previous frame
};
