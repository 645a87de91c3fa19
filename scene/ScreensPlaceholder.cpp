// The screens the menu opens before they have content of their own: a panel with the title
// and a close button ("Content/Close", which the back key presses too).
#include "engine/GameObject.h"
#include "engine/Localization.h"
#include "engine/World.h"
#include "engine/ui/Image.h"
#include "scene/GameSceneParts.h"
#include "scene/PlaceholderScreen.h"
#include "scene/UIKit.h"

void LayoutPlaceholder(World& w, GameObject& screen, UIManager::id id, const char* titleTerm) {
  // The panel catches presses, so the menu's 3D view behind it takes none.
  Image& panel =
      ui::Box(w, screen, "Panel", Vec2(0.5f), {960.f, 1500.f}, {0.f, 0.f}, ui::Rgb(0x10233f, 0.92f));
  panel.raycastTarget = true;
  ui::Label(w, panel.gameObject(), "Title", {0.5f, 1.f}, {860.f, 160.f}, {0.f, -140.f}, 80.f,
            w.localization().Get(titleTerm));
  PlaceholderScreen& logic = screen.AddComponent<PlaceholderScreen>();
  logic.screen = id;
  ui::Press(w, screen, "Close", {0.5f, 0.f}, {520.f, 180.f}, {0.f, 360.f}, ui::Rgb(0xe0443e),
            w.localization().Get("Close"), logic, "SelectClose");
}
