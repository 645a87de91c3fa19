/*
 * Keeps raw pointers to the renderers, cameras and particle effects that register with it, and
 * tells objects when their renderers come into or leave view. UpdateVisibility walks the watched
 * subset, compares each stored answer with a fresh test and calls Report on a change. Reports can
 * run arbitrary component code, so while a pass runs, removals leave null holes and newly watched
 * renderers wait in joining_; Compact settles both afterwards. CollectDrawList is independent of
 * watching: it culls the full list against whichever camera it is given.
 */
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
  watched_.reserve(1024);
  joining_.reserve(64);
  cameras_.reserve(8);
  particles_.reserve(256);
}

RenderWorld::~RenderWorld() = default;

namespace {
// One atomic counter serves every world in the process. It starts at 1, so the initial revision 0
// never equals a value handed out here.
uint64_t NextRevision() {
  static std::atomic<uint64_t> next{1};
  return next++;
}
}  // namespace

template <class T>
void RenderWorld::Remove(std::vector<T*>& list, T& item) {
  // An item that is not in the list is ignored, which lets Unregister try both watched_ and
  // joining_.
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
  r.sequence_ = nextSequence_++;
  renderers_.push_back(&r);
  renderersRevision_ = NextRevision();
  // The flag may already be set: Watch on an unregistered renderer only marks it, and Unregister
  // leaves the mark. Appending keeps watched_ sorted because the new sequence number is the
  // highest so far.
  if (r.watched_ || ReadBy(r)) {
    r.watched_ = true;
    watched_.push_back(&r);
  }
}
void RenderWorld::Unregister(RenderComponent& r) {
  Remove(renderers_, r);
  if (r.watched_) {
    Remove(watched_, r);
    Remove(joining_, r);
  }
  r.sequence_ = 0;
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
  // Holes must go before the inserts below, since Insert's binary search dereferences the entries
  // of watched_.
  std::erase(renderers_, nullptr);
  std::erase(watched_, nullptr);
  std::erase(cameras_, nullptr);
  std::erase(particles_, nullptr);
  for (RenderComponent* r : joining_)
    if (r) Insert(*r);
  joining_.clear();
  removed_ = false;
}

// A renderer's own object counts with either flag, but an ancestor counts only if it has a
// component that reads below itself.
bool RenderWorld::ReadBy(const RenderComponent& r) {
  const Transform* own = &r.transform();
  for (const Transform* t = own; t; t = t->parent())
    for (const auto& c : t->gameObject().components())
      if (c->readsVisibility_ & (t == own ? Component::ReadsOwn | Component::ReadsBelow : Component::ReadsBelow))
        return true;
  return false;
}

void RenderWorld::Insert(RenderComponent& r) {
  // Sequence order is report order. With 2, 5 and 9 in the list, a renderer numbered 7 goes in
  // before 9.
  const auto at = std::lower_bound(watched_.begin(), watched_.end(), r.sequence_,
                                   [](const RenderComponent* a, uint64_t s) { return a->sequence_ < s; });
  watched_.insert(at, &r);
}

void RenderWorld::Watch(RenderComponent& r) {
  if (r.watched_) return;
  r.watched_ = true;
  if (r.sequence_ == 0) return;  // it joins as it registers
  // If the last pass began with nextSequence_ at 8, renderers 1 to 7 went through it and take
  // their answer from its view, without a report. Number 8 starts as not visible, so the next pass
  // reports it if it is seen.
  r.isVisible_ = r.sequence_ < passedBefore_ && Seen(r, lastPass_);
  if (iterating_) {
    joining_.push_back(&r);
    removed_ = true;  // so that the pass's end places it
  } else {
    Insert(r);
  }
}

void RenderWorld::WatchOwn(const GameObject& o) {
  // By index: Watch never adds components, but a renderer may be added in between.
  for (size_t i = 0; i < o.components().size(); ++i)
    if (auto* r = ComponentCast<RenderComponent>(o.components()[i].get())) Watch(*r);
}

void RenderWorld::WatchBelow(const GameObject& o) {
  WatchOwn(o);
  for (const Transform* child : o.transform.children()) WatchBelow(child->gameObject());
}

void RenderWorld::WatchFor(const Component& reader) {
  if (reader.readsVisibility_ & Component::ReadsBelow)
    WatchBelow(reader.gameObject());
  else
    WatchOwn(reader.gameObject());
}

void RenderWorld::WatchUnder(const Transform& parent, GameObject& object) {
  for (const Transform* t = &parent; t; t = t->parent())
    for (const auto& c : t->gameObject().components())
      if (c->readsVisibility_ & Component::ReadsBelow) return WatchBelow(object);
}

Camera* RenderWorld::mainCamera() const {
  // The explicit camera is returned even when disabled or inactive; only the tagged fallback is
  // checked for that.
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

bool RenderWorld::Seen(const RenderComponent& r, const View& view) {
  // An empty mask fails first, so with no camera the default frustum is never consulted.
  return view.cullingMask && r.isActiveAndEnabled() && Camera::Sees(view.cullingMask, r.gameObject().layer) &&
         view.frustum.Intersects(r.worldBounds());
}

void RenderWorld::UpdateVisibility() {
  const Camera* cam = mainCamera();
  // The view is copied, so a report that moves or switches the camera cannot change the test
  // halfway through the pass.
  lastPass_ = cam ? View{cam->cullingMask, cam->frustum()} : View{};
  passedBefore_ = nextSequence_;
  iterating_ = true;
  // Renderers registered or read from a report on join the next pass.
  for (size_t i = 0, n = watched_.size(); i < n; ++i) {
    RenderComponent* r = watched_[i];
    if (!r) continue;
    const bool visible = Seen(*r, lastPass_);
    if (visible == r->isVisible_) continue;
    // Stored before the report, so handlers find the new answer in place. Nothing touches r after
    // Report, which may have destroyed it.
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
    // A renderer without materials still gives one item, drawn with the default material.
    const int slots = std::max(r->materialCount(), 1);
    for (int s = 0; s < slots; ++s) {
      const Material* mat = r->sharedMaterial(s);
      out.push_back({r, mesh, mesh->GetSubMesh(s), mat ? mat : defaultMaterial_.get(), m, depth});
    }
  }
  // Opaque items come before transparent ones whatever their queues. Within a queue, transparent
  // depth 12 precedes depth 5, while opaque items group by material and then run near to far.
  // std::less is used because plain < on unrelated pointers has no guaranteed order.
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
