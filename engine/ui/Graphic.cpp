#include "engine/ui/Graphic.h"

#include "engine/ui/UIRect.h"

UIRect& Graphic::rect() const {
  if (!rect_) rect_ = &UIRect::Of(gameObject());
  return *rect_;
}

void Graphic::Awake() { rect().graphic_ = this; }

void Graphic::OnDestroy() {
  if (rect_ && rect_->graphic_ == this) rect_->graphic_ = nullptr;
}
