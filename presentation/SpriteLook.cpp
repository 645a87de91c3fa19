/*
 * Copies a look's sprite and colour onto an image, replacing both.
 */
#include "presentation/SpriteLook.h"

#include "engine/ui/Image.h"

void SpriteLook::ApplyTo(Image& image) const {
  image.sprite = sprite;
  image.color = color;
}
