/*
 * Closing hides whichever screen the field names; sound and menu are skipped while their instances
 * are null.
 */
#include "scene/PlaceholderScreen.h"

#include "meta/MainMenu.h"
#include "presentation/AudioManager.h"

void PlaceholderScreen::SelectClose() {
  if (AudioManager::Instance) AudioManager::Instance->PlayUI(1);
  UIManager::HideUI(screen, false);
  if (MainMenu::Instance) MainMenu::Instance->ShowMenuHud();
}
