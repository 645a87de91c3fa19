// A screen that has no content yet (settings, shop): its title and a close button that
// hides it and returns to the menu, so the menu's buttons never lead to a dead end. The
// screen's own logic takes its place once it exists.
#pragma once

#include "engine/Component.h"
#include "run/UIManager.h"

class PlaceholderScreen : public Component {
 public:
  UIManager::id screen = UIManager::id::Settings;

  // Close tap sound; hide the screen; back to the menu.
  void SelectClose();

  EZ_OPS(PlaceholderScreen, EZ_OP(SelectClose))
};
