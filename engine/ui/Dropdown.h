// A choice among text options. A click opens the list below it (drawn and hit above every
// screen); choosing an item sets the value, notifies and closes; a press anywhere else closes
// it. The list's objects are built on the first opening and reused: "List/Item N".
#pragma once

#include <string>
#include <vector>

#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

class Text;
class UIRect;

class Dropdown : public Selectable {
 public:
  static constexpr int ListSortOrder = 30000;

  std::vector<std::string> options;
  Text* captionText = nullptr;  // shows the chosen option
  float itemHeight = 100.f;     // reference units
  UIEvent<int> onValueChanged;

  int value() const { return value_; }
  // Clamped to the options; notifies only on a change.
  void SetValue(int v);
  void SetValueWithoutNotify(int v);
  void RefreshShownValue();

  bool isExpanded() const { return expanded_; }
  void Show();
  void Hide();
  // The open list; nullptr before the first Show.
  UIRect* list() const { return list_; }

  void OnPointerClick(const PointerEvent&) override;
  void OnDisable() override;

 private:
  void Set(int v, bool notify);
  void BuildItems();
  void Choose(int index);
  int value_ = 0;
  bool expanded_ = false;
  UIRect* list_ = nullptr;
  int items_ = 0;
};
