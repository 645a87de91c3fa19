/*
 * Checks that a world without objects runs, at 60 frames a second.
 */
#include <gtest/gtest.h>

#include "engine/World.h"

TEST(World, RunsEmptyFrames) {
  World world;
  world.RunFor(1.f);
  EXPECT_EQ(world.time.frameCount, 60);
}
