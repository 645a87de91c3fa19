// One tile of the skin grid: the skin's icon, its state (in use, unlocked, locked with its
// price or condition, or promised by the reward gift) and the way to preview, buy or equip it.
// A tap selects the case and previews the skin on the menu runner; an unlocked skin is equipped
// at once, a locked one is bought with the action button.
//
// The tile's children, in hierarchy order: images [0] the background, [1] the frame, [2] the
// icon; buttons [0] the tile itself, [1] the action button; the first text is the label.
#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"
#include "meta/SkinCaseUnlocks.h"

class Animator;
class Button;
class Image;
class Text;

class SkinCase : public Component {
 public:
  // Set per case with the catalogue's content.
  SkinUnlockType type_unlock = SkinUnlockType::coins;
  int unlock_value = 0;

  // Given by Prepare.
  int case_type = 0;
  int case_id = 0;
  bool selected = false;
  bool isRewardGift = false;
  std::string loc_string;

  Animator* anim = nullptr;
  std::vector<Image*> images;
  Text* text = nullptr;
  std::vector<Button*> buttons;

  void Awake() override;
  void Prepare(int typeID, int caseID);
  void UpdateSkinCase();
  void Select();
  void Activate();
  void Deactivate();
  void Action();
  void UnlockCase();
  void NotEnough();
  void AdsSkinUnlockCallback(bool result);

  bool unlocked() const;
  bool inUse() const;

  EZ_OPS(SkinCase, EZ_OP(Select), EZ_OP(Action))
};
