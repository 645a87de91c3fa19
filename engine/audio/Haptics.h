// Haptic pulses: five kinds and one global switch. On the desktop a pulse rumbles the first
// game controller when one is attached, else it does nothing; headless it never touches a
// device. Pulses are counted per kind (only those let through by the switch), for tests.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

struct WorldOptions;
struct _SDL_GameController;

enum class HapticPulse { LightImpact, MediumImpact, HeavyImpact, Success, Failure };
inline constexpr int HapticPulseKinds = 5;

class Haptics {
 public:
  explicit Haptics(const WorldOptions& options);
  ~Haptics();
  Haptics(const Haptics&) = delete;
  Haptics& operator=(const Haptics&) = delete;

  // A no-op while the switch is off.
  void Pulse(HapticPulse kind);
  // The global switch; on by default.
  void SetActive(bool on) { active_ = on; }
  bool active() const { return active_; }
  int64_t count(HapticPulse kind) const { return counts_[std::size_t(kind)]; }

 private:
  _SDL_GameController* Pad();

  bool device_ = false;
  bool active_ = true;
  _SDL_GameController* pad_ = nullptr;
  std::array<int64_t, HapticPulseKinds> counts_{};
};
