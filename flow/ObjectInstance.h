// Fills a level with copies of a template: once under itself when isEmpty, otherwise one under
// every active descendant, which serve as placement markers. templateObject names a template
// registered with the world (level files register theirs as "<resource>#<id>").
#pragma once

#include <string>

#include "engine/Component.h"

class ObjectInstance : public Component {
 public:
  std::string templateObject;
  bool isEmpty = false;

  void Awake() override;
};
