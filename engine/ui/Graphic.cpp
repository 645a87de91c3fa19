/*
 * Ties a graphic to its object's UIRect, looked up once and cached.
 */
#include "engine/ui/Graphic.h"

#include "engine/World.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UISystem.h"

UIRect& Graphic::rect() const {
  if (!rect_) rect_ = &UIRect::Of(gameObject());
  return *rect_;
}

void Graphic::Awake() { rect().graphic_ = this; }

void Graphic::OnDestroy() {
  // Reads rect_ directly because rect() could add a UIRect to a dying object.
  if (rect_ && rect_->graphic_ == this) rect_->graphic_ = nullptr;
  world().ui().Forget(*this);
}
