// Sits on an object with a renderer below a ShadowCaster (the blob-shadow quad) and keeps that
// caster's per-frame update running only while the renderer is on screen.
#pragma once

#include "engine/Component.h"

class ShadowCaster;

class ShadowCasterUpdate : public Component {
 public:
  ShadowCaster* shadow = nullptr;

  void Awake() override;
  void OnBecameVisible() override;
  void OnBecameInvisible() override;
};
