/*
 * Hands the address to SDL, or skips that step in a headless world, and logs the outcome either
 * way.
 */
#include "engine/Browser.h"

#include <SDL.h>

#include <string>

#include "engine/Log.h"
#include "engine/QuotedText.h"
#include "engine/World.h"

bool Browser::Open(const World& world, std::string_view url) {
  // The view may lack the terminating NUL that SDL needs.
  const std::string address(url);
  if (world.options().headless) {
    Log::Info("open page %s (no desktop)", Quoted(address).c_str());
    return true;
  }
  if (SDL_OpenURL(address.c_str()) != 0) {
    Log::Warning("cannot open page %s: %s", Quoted(address).c_str(), SDL_GetError());
    return false;
  }
  Log::Info("open page %s", Quoted(address).c_str());
  return true;
}
