#include "flow/ObjectInstance.h"

#include <vector>

#include "engine/GameObject.h"
#include "engine/World.h"

void ObjectInstance::Awake() {
  if (isEmpty) {
    world().Instantiate(templateObject, &transform());
    return;
  }
  // Markers are taken before any copy is made, so copies never become markers themselves.
  std::vector<Transform*> markers;
  std::vector<Transform*> stack(transform().children().rbegin(), transform().children().rend());
  while (!stack.empty()) {
    Transform* t = stack.back();
    stack.pop_back();
    if (!t->gameObject().activeInHierarchy()) continue;
    markers.push_back(t);
    for (auto it = t->children().rbegin(); it != t->children().rend(); ++it) stack.push_back(*it);
  }
  for (Transform* m : markers) world().Instantiate(templateObject, m);
}
