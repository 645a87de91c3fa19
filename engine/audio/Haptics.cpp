#include "engine/audio/Haptics.h"

#include <SDL.h>

#include "engine/Log.h"
#include "engine/World.h"

namespace {

struct Rumble {
  uint16_t low;   // the heavy motor
  uint16_t high;  // the light motor
  uint32_t ms;
};

// Impacts grow in weight and length; success is a bright snap, failure a long dull buzz.
constexpr Rumble Rumbles[HapticPulseKinds] = {
    {0x1800, 0x5000, 30},   // light impact
    {0x5000, 0x8000, 50},   // medium impact
    {0xB000, 0xC000, 80},   // heavy impact
    {0x3000, 0xFFFF, 120},  // success
    {0xFFFF, 0x2000, 300},  // failure
};

}  // namespace

Haptics::Haptics(const WorldOptions& options) {
  if (options.headless) return;
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
    Log::Warning("game controllers unavailable (%s); no rumble", SDL_GetError());
    return;
  }
  device_ = true;
}

Haptics::~Haptics() {
  if (pad_) SDL_GameControllerClose(pad_);
  if (device_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

SDL_GameController* Haptics::Pad() {
  if (pad_ && SDL_GameControllerGetAttached(pad_)) return pad_;
  if (pad_) SDL_GameControllerClose(pad_);
  pad_ = nullptr;
  for (int i = 0, n = SDL_NumJoysticks(); i < n && !pad_; ++i)
    if (SDL_IsGameController(i)) pad_ = SDL_GameControllerOpen(i);
  return pad_;
}

void Haptics::Pulse(HapticPulse kind) {
  if (!active_) return;
  const size_t k = size_t(kind);
  if (k >= counts_.size()) return;
  ++counts_[k];
  if (!device_) return;
  if (SDL_GameController* pad = Pad()) SDL_GameControllerRumble(pad, Rumbles[k].low, Rumbles[k].high, Rumbles[k].ms);
}
