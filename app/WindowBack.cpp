/*
 * Turns Esc into a click on a shown screen's back or close button, and asks to quit only when no
 * button takes the click and the main menu is shown.
 */
#include "app/WindowBack.h"

#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "run/UIAnimation.h"
#include "run/UIManager.h"

namespace WindowBack {

bool Press() {
  if (!UIManager::Instance) return true;
  // Screens with higher numbers stand above lower ones, so the search runs from the top.
  for (int i = UIManager::Count - 1; i >= 0; --i) {
    if (UIManager::IsReserved(UIManager::id(i))) continue;
    const UIAnimation* screen = UIManager::Screen(UIManager::id(i));
    if (!screen || !screen->shown() || !screen->gameObject().activeInHierarchy()) continue;
    for (const char* path : {"Content/Back", "Content/Close"}) {
      const Transform* back = screen->transform().Find(path);
      Button* button = back ? back->gameObject().GetComponent<Button>() : nullptr;
      // A click that returns false does not end the search: the other path, then the lower
      // screens, are still tried.
      if (button && back->gameObject().activeInHierarchy() && button->Click()) return false;
    }
  }
  const UIAnimation* menu = UIManager::Screen(UIManager::id::MainMenu);
  return menu && menu->shown();
}

}  // namespace WindowBack
