#include "engine/render/RenderWorld.h"

#include <algorithm>
#include <atomic>
#include <functional>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderComponent.h"

RenderWorld::RenderWorld(World& world)
    : random(~world.options().seed), unitQuad_(primitives::Quad()), defaultMaterial_(Material::Create("Standard")) {
  renderers_.reserve(4096);
  cameras_.reserve(8);
  particles_.reserve(256);
}

RenderWorld::~RenderWorld() = default;

namespace {
uint64_t NextRevision() {
  static std::atomic<uint64_t> next{1};
  return next++;
}
}  // namespace

template <class T>
void RenderWorld::Remove(std::vector<T*>& list, T& item) {
  auto it = std::find(list.begin(), list.end(), &item);
  if (it == list.end()) return;
  // Mid-pass removal (a report destroying an object at once) leaves a hole filled afterwards.
  if (iterating_) {
    *it = nullptr;
    removed_ = true;
  } else {
    list.erase(it);
  }
}

void RenderWorld::Register(RenderComponent& r) {
  renderers_.push_back(&r);
  renderersRevision_ = NextRevision();
}
void RenderWorld::Unregister(RenderComponent& r) {
  Remove(renderers_, r);
  renderersRevision_ = NextRevision();
}
void RenderWorld::Register(Camera& c) { cameras_.push_back(&c); }
void RenderWorld::Unregister(Camera& c) {
  if (explicit_ == &c) explicit_ = nullptr;
  Remove(cameras_, c);
}
void RenderWorld::Register(ParticleEffect& p) { particles_.push_back(&p); }
void RenderWorld::Unregister(ParticleEffect& p) { Remove(particles_, p); }

void RenderWorld::Compact() {
  if (!removed_) return;
  std::erase(renderers_, nullptr);
  std::erase(cameras_, nullptr);
  std::erase(particles_, nullptr);
  removed_ = false;
}

Camera* RenderWorld::mainCamera() const {
  if (explicit_) return explicit_;
  for (Camera* c : cameras_)
    if (c && c->isActiveAndEnabled() && c->gameObject().CompareTag("MainCamera")) return c;
  return nullptr;
}

void RenderWorld::Report(RenderComponent& r, bool visible) {
  GameObject& o = r.gameObject();
  // By index: a report may add components to the object.
  for (size_t i = 0; i < o.components().size() && o.activeInHierarchy(); ++i) {
    Component& c = *o.components()[i];
    if (visible)
      c.OnBecameVisible();
    else
      c.OnBecameInvisible();
  }
}

void RenderWorld::UpdateVisibility() {
  constexpr size_t Ahead = 8;
  const Camera* cam = mainCamera();
  const Frustum frustum = cam ? cam->frustum() : Frustum{};
  iterating_ = true;
  // Renderers registered by a report join the next pass.
  for (size_t i = 0, n = renderers_.size(); i < n; ++i) {
    // Thousands of renderers, each in its own allocation: ask for the next ones' memory early.
    if (i + Ahead < n && renderers_[i + Ahead]) {
      const char* next = reinterpret_cast<const char*>(renderers_[i + Ahead]);
      for (int line = 0; line < 3; ++line) __builtin_prefetch(next + 64 * line);
    }
    if (i + Ahead / 2 < n && renderers_[i + Ahead / 2]) __builtin_prefetch(&renderers_[i + Ahead / 2]->gameObject());
    RenderComponent* r = renderers_[i];
    if (!r) continue;
    const bool visible = cam && r->isActiveAndEnabled() && cam->Sees(r->gameObject().layer) &&
                         frustum.Intersects(r->worldBounds());
    if (visible == r->isVisible_) continue;
    r->isVisible_ = visible;
    Report(*r, visible);
  }
  iterating_ = false;
  Compact();
}

void RenderWorld::CollectDrawList(const Camera& camera, std::vector<DrawItem>& out) const {
  out.clear();
  const Frustum frustum = camera.frustum();
  const Vec3 eye = camera.transform().position();
  const Vec3 axis = camera.transform().forward();
  for (const RenderComponent* r : renderers_) {
    if (!r || r->batched_ || !r->isActiveAndEnabled() || !camera.Sees(r->gameObject().layer)) continue;
    const Mesh* mesh = r->drawMesh();
    if (!mesh) continue;
    const Bounds b = r->worldBounds();
    if (!frustum.Intersects(b)) continue;
    const Mat4 m = r->drawMatrix();
    const float depth = glm::dot(b.center - eye, axis);
    const int slots = std::max(r->materialCount(), 1);
    for (int s = 0; s < slots; ++s) {
      const Material* mat = r->sharedMaterial(s);
      out.push_back({r, mesh, mesh->GetSubMesh(s), mat ? mat : defaultMaterial_.get(), m, depth});
    }
  }
  std::sort(out.begin(), out.end(), [](const DrawItem& a, const DrawItem& b) {
    const bool ta = a.material->transparent(), tb = b.material->transparent();
    if (ta != tb) return tb;
    if (a.material->renderQueue != b.material->renderQueue)
      return a.material->renderQueue < b.material->renderQueue;
    if (ta) return a.depth > b.depth;
    if (a.material != b.material) return std::less<const Material*>()(a.material, b.material);
    return a.depth < b.depth;
  });
}
