/*
 * Opens a list of options under the widget and stores the chosen index. A click calls Show, which
 * has BuildItems add whatever objects are lacking, then sizes, places and labels one item per
 * option before UISystem is told. An item's button leads to Choose, which closes the list and
 * passes the index to Set, where the value is stored and the caption refreshed ahead of listeners.
 */
#include "engine/ui/Dropdown.h"

#include <string>

#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UISystem.h"

void Dropdown::Set(int v, bool notify) {
  const int n = int(options.size());
  // With no options the upper bound would be -1, below the lower one, which std::clamp does not
  // allow; the value is 0 then.
  v = n == 0 ? 0 : std::clamp(v, 0, n - 1);
  if (v == value_) return;
  value_ = v;
  RefreshShownValue();
  if (notify) onValueChanged.Invoke(v);
}

void Dropdown::SetValue(int v) { Set(v, true); }
void Dropdown::SetValueWithoutNotify(int v) { Set(v, false); }

void Dropdown::RefreshShownValue() {
  // With no options the value is 0 yet names nothing, so the caption goes blank.
  if (captionText) captionText->SetText(size_t(value_) < options.size() ? std::string_view(options[size_t(value_)]) : "");
}

void Dropdown::BuildItems() {
  World& w = world();
  if (!list_) {
    GameObject& list = w.CreateObject("List", &transform());
    list_ = &UIRect::Of(list);
    // Opens downwards from the bottom edge, as wide as the drop-down.
    list_->anchorMin = Vec2(0.f, 0.f);
    list_->anchorMax = Vec2(1.f, 0.f);
    list_->pivot = Vec2(0.5f, 1.f);
    Canvas& c = list.AddComponent<Canvas>();
    c.overrideSorting = true;
    c.sortOrder = ListSortOrder;
    list.AddComponent<Image>().color = Vec4(1.f);
  }
  // Items are only ever added, numbered from where the last opening stopped. Growing from 3
  // options to 5 creates items 3 and 4; after shrinking, Show deactivates the surplus.
  for (; items_ < int(options.size()); ++items_) {
    GameObject& item = w.CreateObject("Item " + std::to_string(items_), &list_->transform());
    UIRect& r = UIRect::Of(item);
    r.anchorMin = Vec2(0.f, 1.f);
    r.anchorMax = Vec2(1.f, 1.f);
    r.pivot = Vec2(0.5f, 1.f);
    item.AddComponent<Image>();
    // The listener needs its own copy, since items_ moves on with the loop.
    const int index = items_;
    item.AddComponent<Button>().onClick.AddListener([this, index] { Choose(index); });
    GameObject& label = w.CreateObject("Label", &item.transform);
    UIRect::Of(label).Stretch();
    Text& t = label.AddComponent<Text>();
    t.raycastTarget = false;
    t.color = Vec4(0.f, 0.f, 0.f, 1.f);
  }
}

void Dropdown::Show() {
  if (expanded_ || !IsInteractable()) return;
  BuildItems();
  const int n = int(options.size());
  // Three options at height 100 give a list 300 high, with item 2 placed at y -200 from its top.
  list_->sizeDelta = Vec2(0.f, itemHeight * float(n));
  for (int i = 0; i < items_; ++i) {
    GameObject& item = list_->transform().GetChild(i)->gameObject();
    item.SetActive(i < n);
    if (i >= n) continue;
    UIRect& r = *item.GetComponent<UIRect>();
    r.sizeDelta = Vec2(0.f, itemHeight);
    r.anchoredPosition = Vec2(0.f, -itemHeight * float(i));
    item.transform.GetChild(0)->gameObject().GetComponent<Text>()->SetText(options[size_t(i)]);
  }
  list_->gameObject().SetActive(true);
  expanded_ = true;
  world().ui().Opened(*this);
}

void Dropdown::Hide() {
  if (!expanded_) return;
  // Cleared first, so a Hide reached again from the calls below returns at once.
  expanded_ = false;
  if (list_ && !list_->gameObject().destroyed()) list_->gameObject().SetActive(false);
  world().ui().Closed(*this);
}

void Dropdown::Choose(int index) {
  // Closing comes first, so listeners of the value find the list shut and may open it again.
  Hide();
  SetValue(index);
}

void Dropdown::OnPointerClick(const PointerEvent&) {
  if (expanded_)
    Hide();
  else
    Show();
}

void Dropdown::OnDisable() {
  Selectable::OnDisable();
  Hide();
}
