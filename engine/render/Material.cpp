/*
 * Stores shader properties in three lists, one per value type, searched by name from the front.
 * Writes replace a match or append, so names stay unique within a list, though two lists may hold
 * the same name. Reads fall back when nothing matches.
 */
#include "engine/render/Material.h"

namespace {
template <class T>
auto* FindProperty(std::vector<Material::Property<T>>& list, std::string_view name) {
  for (auto& p : list)
    if (p.name == name) return &p;
  // The cast gives the null the same type as &p, which the deduced return type needs.
  return static_cast<Material::Property<T>*>(nullptr);
}
template <class T>
const auto* FindProperty(const std::vector<Material::Property<T>>& list, std::string_view name) {
  for (const auto& p : list)
    if (p.name == name) return &p;
  return static_cast<const Material::Property<T>*>(nullptr);
}
template <class T>
void SetProperty(std::vector<Material::Property<T>>& list, std::string_view name, T value) {
  // The pointer is used at once; a later append may move the list and leave it dangling.
  if (auto* p = FindProperty(list, name))
    p->value = std::move(value);
  else
    list.push_back({std::string(name), std::move(value)});
}
}  // namespace

Material::Material(std::string s, std::string n) : name(std::move(n)), shader(std::move(s)) {}

std::shared_ptr<Material> Material::Create(std::string shader, const Vec4& color) {
  auto m = std::make_shared<Material>(std::move(shader));
  m->SetColor(color);
  return m;
}

void Material::SetColor(std::string_view property, const Vec4& value) {
  SetProperty(colors_, property, value);
}

Vec4 Material::GetColor(std::string_view property, const Vec4& fallback) const {
  const auto* p = FindProperty(colors_, property);
  return p ? p->value : fallback;
}

void Material::SetFloat(std::string_view property, float value) { SetProperty(floats_, property, value); }

float Material::GetFloat(std::string_view property, float fallback) const {
  const auto* p = FindProperty(floats_, property);
  return p ? p->value : fallback;
}

void Material::SetTexture(std::string_view property, std::shared_ptr<const Texture> value) {
  SetProperty(textures_, property, std::move(value));
}

const Texture* Material::GetTexture(std::string_view property) const {
  const auto* p = FindProperty(textures_, property);
  // Null means either no such texture or one stored as null, for which HasProperty is still true.
  // The pointer is borrowed and does not keep the texture alive.
  return p ? p->value.get() : nullptr;
}

bool Material::HasProperty(std::string_view property) const {
  return FindProperty(colors_, property) || FindProperty(floats_, property) ||
         FindProperty(textures_, property);
}
