/*
 * Builds the loading scene: a Preloader on its own object, and a canvas with a cover and a title.
 */
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIRect.h"
#include "scene/GameScene.h"
#include "scene/Preloader.h"
#include "scene/UIKit.h"

void BuildLoaderScene(World& w) {
  w.CreateObject("Preloader").AddComponent<Preloader>();
  GameObject& screen = w.CreateObject("LoaderScreen");
  screen.AddComponent<Canvas>();
  UIRect::Of(screen).Stretch();
  // The 1080 by 1920 size is only a starting one; Stretch then fits the cover to its parent.
  ui::Box(w, screen, "Cover", Vec2(0.5f), {1080.f, 1920.f}, Vec2(0.f), ui::Rgb(0x0b1626)).rect().Stretch();
  ui::Label(w, screen, "Title", Vec2(0.5f), {1000.f, 200.f}, {0.f, 100.f}, 96.f, "Endzone Dash");
}
