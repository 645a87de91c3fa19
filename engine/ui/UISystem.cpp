#include "engine/ui/UISystem.h"

#include <algorithm>
#include <string>

#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/DragHandler.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UIRect.h"

// Sections: registry; layout and drawing order; hit test; pointer; helpers for tests.

UISystem::UISystem(World& world) : world_(world) {
  canvases_.reserve(64);
  draw_.reserve(1024);
  worldDraw_.reserve(64);
}

// --- registry ------------------------------------------------------------------------------

void UISystem::Register(Canvas& c) {
  // Registering twice is harmless; a duplicate entry would lay out and draw the canvas twice.
  if (std::find(canvases_.begin(), canvases_.end(), &c) == canvases_.end()) canvases_.push_back(&c);
}

void UISystem::Unregister(Canvas& c) {
  std::erase(canvases_, &c);
  draw_.clear();
  worldDraw_.clear();
}

void UISystem::Forget(const Component& w) {
  if (press_ == &w) press_ = nullptr;
  // drag_ is a DragHandler pointer, so identity is compared through the Component pointer obtained
  // from it at the press. Both are cleared together.
  if (dragComponent_ == &w) {
    drag_ = nullptr;
    dragComponent_ = nullptr;
    dragging_ = false;
  }
  if (open_ == &w) open_ = nullptr;
  // The drawing lists may point into the object going away.
  draw_.clear();
  worldDraw_.clear();
}

void UISystem::Opened(Dropdown& d) {
  // Keeps at most one list open. The old one is hidden before open_ changes hands.
  if (open_ && open_ != &d) open_->Hide();
  open_ = &d;
}

void UISystem::Closed(Dropdown& d) {
  // The check keeps a late close of an earlier drop-down from clearing the one opened after it.
  if (open_ == &d) open_ = nullptr;
}

// --- layout and drawing order --------------------------------------------------------------

void UISystem::Walk(UIRect& r, Inherited st, bool top) {
  if (!top && r.canvas_) {
    if (!r.canvas_->enabled()) return;
    if (r.canvas_->overrideSorting) st.sortOrder = r.canvas_->sortOrder;
  }
  // Nothing here or below can be drawn or hit. Below, placings are still due when this one
  // moved or the hierarchy changed (an element came, went or moved in); once made they stay
  // what they are until then.
  if (r.collapsed()) {
    const std::uint64_t shape = world_.hierarchyRevision();
    if (r.settledRevision_ == r.revision_ && r.settledShape_ == shape) return;
    r.settledRevision_ = r.revision_;
    r.settledShape_ = shape;
    WalkChildren(r, st);
    return;
  }
  if (r.group_ && r.group_->enabled()) {
    st.alpha = (r.group_->ignoreParentGroups ? 1.f : st.alpha) * r.group_->alpha;
    st.blocks = (r.group_->ignoreParentGroups || st.blocks) && r.group_->blocksRaycasts;
  }
  const Graphic* g = r.graphic_;
  const bool maskOn = r.mask_ && r.mask_->enabled();
  if (g && g->isActiveAndEnabled() && (!maskOn || r.mask_->showMaskGraphic)) {
    UIDrawItem item;
    item.rect = &r;
    item.graphic = g;
    item.alpha = st.alpha;
    item.clip = st.clip;
    item.clipped = st.clipped;
    item.raycast = g->raycastTarget && st.blocks;
    item.sortOrder = st.sortOrder;
    out_->push_back(item);
  }
  if (maskOn) {
    const Rect own = r.uiRect();
    st.clip = st.clipped ? Rect::Intersect(st.clip, own) : own;
    st.clipped = true;
  }
  WalkChildren(r, st);
}

void UISystem::WalkChildren(UIRect& r, const Inherited& st) {
  for (Transform* child : r.transform().children()) {
    GameObject& o = child->gameObject();
    if (!o.activeSelf()) continue;
    UIRect* c = o.GetComponent<UIRect>();
    if (!c) continue;
    c->Place(r);
    Walk(*c, st, false);
  }
}

void UISystem::UpdateLayout() {
  draw_.clear();
  worldDraw_.clear();
  // Few canvases, nearly always in order already: an insertion sort keeps equal orders in
  // creation order and allocates nothing.
  for (size_t i = 1; i < canvases_.size(); ++i)
    for (size_t j = i; j > 0 && canvases_[j - 1]->sortOrder > canvases_[j]->sortOrder; --j)
      std::swap(canvases_[j - 1], canvases_[j]);
  for (Canvas* c : canvases_) {
    // Nested canvases are skipped here because Walk reaches them from their root.
    if (!c->isRoot() || !c->isActiveAndEnabled()) continue;
    UIRect& r = c->rect();
    const bool onScreen = c->renderMode == RenderMode::Screen;
    if (onScreen)
      r.PlaceOnScreen(world_.screen, c->scaleFactor());
    else
      r.PlaceInWorld();
    out_ = onScreen ? &draw_ : &worldDraw_;
    // blocks starts as onScreen, so items of a World canvas start out as no pointer targets.
    Walk(r, Inherited{1.f, onScreen, false, Rect{}, c->sortOrder}, true);
  }
  // Back to the default, as only the screen list is sorted below. The strict comparison there
  // keeps items of equal order in tree order, so parents stay beneath their children.
  out_ = &draw_;
  // Nested canvases with their own order were emitted in place; move them to their order.
  for (size_t i = 1; i < draw_.size(); ++i)
    for (size_t j = i; j > 0 && draw_[j - 1].sortOrder > draw_[j].sortOrder; --j) std::swap(draw_[j - 1], draw_[j]);
}

// --- hit test ------------------------------------------------------------------------------

const UIDrawItem* UISystem::Hit(Vec2 ui) const {
  // The last item is drawn on top, so the first match from the end wins. The returned pointer goes
  // into draw_ and is valid only until the list is next cleared or rebuilt.
  for (size_t i = draw_.size(); i-- > 0;) {
    const UIDrawItem& d = draw_[i];
    if (!d.raycast) continue;
    if (d.clipped && !d.clip.Contains(ui)) continue;
    if (d.rect->ContainsUIPoint(ui)) return &d;
  }
  return nullptr;
}

GameObject* UISystem::Raycast(Vec2 ui) const {
  const UIDrawItem* d = Hit(ui);
  return d ? &d->rect->gameObject() : nullptr;
}

Vec2 UISystem::ScreenToUI(Vec2 p) const { return Vec2(p.x, float(world_.screen.height) - p.y); }

// --- pointer -------------------------------------------------------------------------------

namespace {

// The nearest component of kind T, active and enabled, at or above the object.
template <class T>
T* Handler(GameObject* o) {
  for (Transform* t = o ? &o->transform : nullptr; t; t = t->parent())
    for (const auto& c : t->gameObject().components())
      if (auto* h = ComponentCast<T>(c.get()); h && c->isActiveAndEnabled()) return h;
  return nullptr;
}

}  // namespace

// Resets the state without telling the widgets; callers that still have to notify them copy the
// pointers first.
void UISystem::EndPress() {
  press_ = nullptr;
  drag_ = nullptr;
  dragComponent_ = nullptr;
  dragging_ = false;
  pressOnUI_ = false;
}

void UISystem::ProcessInput() {
  UpdateLayout();
  const Input& in = world_.input;
  const Vec2 pos = ScreenToUI(in.position());
  const UIDrawItem* hit = Hit(pos);
  // The object is kept rather than the item, because a handler that leads to Forget clears draw_
  // and leaves hit dangling.
  GameObject* hitObject = hit ? &hit->rect->gameObject() : nullptr;
  PointerEvent e{pos, pressPosition_, pos - lastPosition_};
  lastPosition_ = pos;

  if (in.down()) {
    EndPress();
    pressPosition_ = e.pressPosition = pos;
    pressOnUI_ = hitObject != nullptr;
    // An open list is modal: a press outside it only closes it.
    if (open_ && open_->list() && !(hitObject && hitObject->transform.IsChildOf(open_->list()->transform()))) {
      // Returning with press_ and drag_ empty means the release clicks nothing, while pressOnUI_
      // keeps the held pointer counted as over the UI.
      open_->Hide();
      overUI_ = pressOnUI_ = true;
      return;
    }
    // The two searches are independent, so a button inside a draggable area can be pressed while
    // the area waits to take over as a drag.
    press_ = Handler<Selectable>(hitObject);
    drag_ = Handler<DragHandler>(hitObject);
    dragComponent_ = dynamic_cast<Component*>(drag_);
    if (press_) press_->OnPointerDown(e);
    if (drag_ && drag_->DragsAtOnce()) {
      dragging_ = true;
      drag_->OnBeginDrag(e);
    }
  } else if (in.held() && drag_) {
    // Measured in a straight line from the press, not along the path: an offset of (6, 8) has
    // length 10 and meets the default threshold.
    if (!dragging_ && glm::length(pos - pressPosition_) >= dragThreshold) {
      dragging_ = true;
      drag_->OnBeginDrag(e);
      // A drag that is not the pressed widget's own takes the press over: no click.
      if (press_ && dynamic_cast<Component*>(press_) != dragComponent_) {
        press_->CancelPress();
        press_ = nullptr;
      }
    }
    if (dragging_ && pos != pressPosition_) drag_->OnDrag(e);
  } else if (in.up()) {
    // Copied before EndPress so that the callbacks run with the press already over. OnEndDrag goes
    // out only if a drag had begun.
    Selectable* pressed = press_;
    DragHandler* drag = dragging_ ? drag_ : nullptr;
    EndPress();
    if (pressed && pressed->isActiveAndEnabled()) {
      pressed->OnPointerUp(e);
      // A click needs the release over the same widget, children included. The search runs after
      // OnPointerUp, so a widget disabled there gets no click.
      if (Handler<Selectable>(hitObject) == pressed) pressed->OnPointerClick(e);
    }
    if (drag) drag->OnEndDrag(e);
    overUI_ = hitObject != nullptr;
    return;
  }
  overUI_ = hitObject != nullptr || (in.held() && pressOnUI_);
}

// --- helpers for tests ---------------------------------------------------------------------

template <class T>
T* UISystem::FindWidget(std::string_view path, const char* kind) const {
  GameObject* o = world_.Find(path);
  T* w = o ? o->GetComponent<T>() : nullptr;
  if (!w) {
    Log::Warning("no active %s at %.*s", kind, int(path.size()), path.data());
    return nullptr;
  }
  if (!w->IsInteractable()) {
    Log::Warning("%s at %.*s is not interactable", kind, int(path.size()), path.data());
    return nullptr;
  }
  return w;
}

Rect UISystem::ScreenRect(const UIRect& r) {
  UpdateLayout();
  const Rect& own = r.rect();
  const Vec4 a = r.localToUI() * Vec4(own.min, 0.f, 1.f), b = r.localToUI() * Vec4(own.max(), 0.f, 1.f);
  // The flip between window and UI pixels is its own inverse.
  const Vec2 p = ScreenToUI(Vec2(a.x, a.y)), q = ScreenToUI(Vec2(b.x, b.y));
  // Flipping y makes the lower corner the one with the larger y, so minimum and maximum are taken
  // anew.
  return Rect::FromMinMax(glm::min(p, q), glm::max(p, q));
}

bool UISystem::Press(std::string_view path) {
  Button* b = FindWidget<Button>(path, "button");
  if (!b) return false;
  // Where a finger would put it: the middle of the button as it stands on screen now, and
  // only if that point reaches the button through the hit test.
  const UIRect* r = b->gameObject().GetComponent<UIRect>();
  // ScreenRect refreshes the layout, so the Raycast that follows tests the current list. It must
  // come first.
  const Vec2 at = r ? ScreenRect(*r).center() : Vec2(0.f);
  GameObject* top = r ? Raycast(ScreenToUI(at)) : nullptr;
  if (Handler<Selectable>(top) != b) {
    if (top)
      Log::Warning("button at %.*s is covered by %s", int(path.size()), path.data(), top->name.c_str());
    else
      Log::Warning("button at %.*s is not hit at its middle (no size on screen)", int(path.size()),
                   path.data());
    return false;
  }
  world_.input.Tap(at);
  return true;
}

bool UISystem::SetSliderValue(std::string_view path, float value) {
  Slider* s = FindWidget<Slider>(path, "slider");
  if (s) s->SetValue(value);
  return s != nullptr;
}

bool UISystem::SetToggle(std::string_view path, bool on) {
  Toggle* t = FindWidget<Toggle>(path, "toggle");
  // Returns true even when the toggle already had this state, in which case no listener runs.
  if (t) t->SetIsOn(on);
  return t != nullptr;
}

bool UISystem::SelectOption(std::string_view path, int index) {
  Dropdown* d = FindWidget<Dropdown>(path, "drop-down");
  if (!d) return false;
  // Checked before Show, so a bad index leaves the list closed.
  if (index < 0 || size_t(index) >= d->options.size()) {
    Log::Warning("drop-down at %.*s has no option %d", int(path.size()), path.data(), index);
    return false;
  }
  // Open the list and press the item, as a finger would.
  d->Show();
  // Relies on the list's children standing in the order of the options, one Button each.
  Button* item = d->list() ? d->list()->transform().GetChild(index)->gameObject().GetComponent<Button>() : nullptr;
  return item && item->Click();
}
