// Haptic pulses: counted per kind, and the switch stops all of them.
#include <gtest/gtest.h>

#include "engine/World.h"
#include "engine/audio/Haptics.h"

// The count goes up only while the switch is on, and each kind has its own.
TEST(AudioHaptics, PulsesAreCountedPerKindAndTheSwitchStopsThem) {
  World world;
  Haptics& h = world.haptics();
  EXPECT_TRUE(h.active());
  const HapticPulse kinds[] = {HapticPulse::LightImpact, HapticPulse::MediumImpact, HapticPulse::HeavyImpact,
                               HapticPulse::Success, HapticPulse::Failure};
  // Kind i gets i + 1 pulses, 1 to 5 in all, so a mix-up between kinds would show.
  for (int i = 0; i < HapticPulseKinds; ++i)
    for (int n = 0; n <= i; ++n) h.Pulse(kinds[i]);
  for (int i = 0; i < HapticPulseKinds; ++i) EXPECT_EQ(h.count(kinds[i]), i + 1);

  h.SetActive(false);
  for (HapticPulse k : kinds) h.Pulse(k);
  for (int i = 0; i < HapticPulseKinds; ++i) EXPECT_EQ(h.count(kinds[i]), i + 1);

  h.SetActive(true);
  h.Pulse(HapticPulse::Failure);
  // 5 from before plus this one: pulses sent while switched off are not made up later.
  EXPECT_EQ(h.count(HapticPulse::Failure), 6);
}

TEST(AudioHaptics, OnTheDesktopWithNoPadAPulseIsCountedAndFeltNowhere) {
  // Not headless, so pulses take the path of a real device.
  World world{WorldOptions{.headless = false}};
  world.haptics().Pulse(HapticPulse::HeavyImpact);
  world.haptics().Pulse(HapticPulse::HeavyImpact);
  EXPECT_EQ(world.haptics().count(HapticPulse::HeavyImpact), 2);
}
