// Named factories that build an object tree ("a copy of the template"). Instantiating one
// builds the tree, then initialises the new components in hierarchy order.
#pragma once

#include <functional>
#include <map>
#include <string>

class World;
class GameObject;

class Templates {
 public:
  // The builder fills root (already named after the template) with children and components.
  using Builder = std::function<void(GameObject& root)>;
  void Register(const std::string& name, Builder builder) { builders_[name] = std::move(builder); }
  bool Has(const std::string& name) const { return builders_.count(name) != 0; }
  const Builder* Find(const std::string& name) const {
    auto it = builders_.find(name);
    return it == builders_.end() ? nullptr : &it->second;
  }

 private:
  std::map<std::string, Builder> builders_;
};
