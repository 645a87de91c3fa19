// Fades and locks a subtree: alpha multiplies into everything drawn below, interactable off
// makes every selectable below non-interactable, blocksRaycasts off makes everything below
// transparent to the pointer. ignoreParentGroups stops the groups above from applying.
#pragma once

#include "engine/Component.h"

class CanvasGroup : public Component {
 public:
  float alpha = 1.f;
  bool interactable = true;
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;

  void Awake() override;
  void OnDestroy() override;
};
