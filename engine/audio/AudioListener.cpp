/*
 * Passes its transform's position and rotation to the world's sound device.
 */
#include "engine/audio/AudioListener.h"

#include "engine/World.h"
#include "engine/audio/Audio.h"

void AudioListener::LateUpdate() {
  const Transform& t = transform();
  world().audio().SetListener(t.position(), t.rotation());
}
