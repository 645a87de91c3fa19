#include "engine/anim/AnimationSystem.h"

void AnimationSystem::Step(float) {}
