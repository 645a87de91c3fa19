/*
 * Runs a fixed pool of particles: the live ones fill the front of pool_, up to count_. Simulate
 * first ages and moves them, then advances the emission clock and adds new ones through EmitOne,
 * so a new particle first moves on the next call. The pool needs Allocate, from Awake or Restart,
 * before anything can be emitted. Play, Stop and Clear reach the object's subtree through ForEach,
 * and drawMatrix must match the space EmitOne placed the particles in.
 */
#include "engine/render/ParticleEffect.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/render/RenderComponent.h"
#include "engine/render/RenderWorld.h"

namespace {
constexpr float TwoPi = 6.28318530718f;
const Vec3 Gravity(0.f, -9.81f, 0.f);

// This object's effects, then (withChildren) those of its active descendants in hierarchy
// order; walks the transforms directly so nothing is collected into a container.
template <class F>
void Visit(GameObject& o, bool withChildren, F& f) {
  for (const auto& c : o.components())
    if (auto* p = ComponentCast<ParticleEffect>(c.get())) f(*p);
  if (!withChildren) return;
  // An inactive child is skipped with its whole subtree; the starting object itself is not tested.
  for (Transform* child : o.transform.children())
    if (child->gameObject().activeInHierarchy()) Visit(child->gameObject(), true, f);
}
}  // namespace

template <class F>
void ParticleEffect::ForEach(bool withChildren, F&& f) {
  // Without children f gets this effect alone; with them it also gets any other effect on the same
  // object.
  if (!withChildren) {
    f(*this);
    return;
  }
  Visit(gameObject(), true, f);
}

void ParticleEffect::Awake() {
  Allocate();
  world().render().Register(*this);
  if (playOnAwake) Restart();
}

void ParticleEffect::OnDestroy() { world().render().Unregister(*this); }

void ParticleEffect::Update() {
  // Without particles to simulate it has nothing to do in any frame: off the frame's list.
  if (!world().options().particles) return Component::Update();
  Simulate(world().time.deltaTime);
}

void ParticleEffect::Allocate() {
  const size_t capacity = size_t(std::max(maxParticles, 0));
  // Only a changed capacity refills the pool, so a replay reuses its memory.
  if (pool_.size() != capacity) pool_.assign(capacity, Particle{});
  count_ = std::min(count_, int(capacity));
}

void ParticleEffect::Restart() {
  Allocate();
  count_ = 0;
  time_ = 0.f;
  emitDebt_ = 0.f;
  emitting_ = true;
  stopped_ = false;
}

void ParticleEffect::Play(bool withChildren) {
  ForEach(withChildren, [](ParticleEffect& p) { p.Restart(); });
}

void ParticleEffect::Stop(bool withChildren, bool clear) {
  ForEach(withChildren, [clear](ParticleEffect& p) {
    p.emitting_ = false;
    p.stopped_ = true;
    if (clear) p.count_ = 0;
  });
}

void ParticleEffect::Clear(bool withChildren) {
  ForEach(withChildren, [](ParticleEffect& p) { p.count_ = 0; });
}

// When emission runs out by itself the effect plays on until its last particle dies; after Stop
// this is false at once, even with particles left.
bool ParticleEffect::isPlaying() const { return emitting_ || (!stopped_ && count_ > 0); }

bool ParticleEffect::isAlive(bool withChildren) const {
  bool alive = false;
  auto check = [&alive](const ParticleEffect& p) { alive = alive || p.emitting_ || p.count_ > 0; };
  if (withChildren)
    Visit(gameObject(), true, check);
  else
    check(*this);
  return alive;
}

void ParticleEffect::Emit(int count) {
  for (int i = 0; i < count; ++i) EmitOne();
}

Vec3 ParticleEffect::SampleShape(Vec3& dir) {
  Rng& rng = world().render().random;
  const Mesh* mesh = shapeRenderer ? shapeRenderer->drawMesh() : shapeMesh.get();
  if (shape == Shape::Mesh && mesh && !mesh->positions.empty()) {
    const size_t v = size_t(rng.Range(0, int(mesh->positions.size())));
    Vec3 p = mesh->positions[v];
    dir = v < mesh->normals.size() ? mesh->normals[v] : math::Up;
    if (shapeRenderer) {
      // From the renderer's mesh space through the world into this object's space, because EmitOne
      // applies this object's transform afterwards for world-space particles.
      const Mat4 toLocal = transform().worldToLocal() * shapeRenderer->drawMatrix();
      p = Vec3(toLocal * Vec4(p, 1.f));
      dir = glm::mat3(toLocal) * dir;
    }
    // Scale in the matrix changes the normal's length, so it is made unit again; a zero normal
    // becomes up.
    const float len = glm::length(dir);
    dir = len > 0.f ? dir / len : math::Up;
    return p;
  }
  if (shape == Shape::Cone) {
    const float cosMax = std::cos(math::Clamp(coneAngle, 0.f, 90.f) * math::Deg2Rad);
    // Drawing the cosine evenly, not the angle, spreads directions evenly over the cone: at 60
    // degrees cosT runs from 0.5 to 1.
    const float cosT = rng.Range(cosMax, 1.f), sinT = std::sqrt(std::max(0.f, 1.f - cosT * cosT));
    const float phi = rng.Range(0.f, TwoPi);
    dir = Vec3(sinT * std::cos(phi), sinT * std::sin(phi), cosT);
    // The square root keeps points even over the disc: a draw of 0.25 gives half the radius, which
    // encloses a quarter of the area.
    const float r = radius * std::sqrt(rng.Value()), a = rng.Range(0.f, TwoPi);
    return {r * std::cos(a), r * std::sin(a), 0.f};
  }
  // Sphere and hemisphere (the +z half): a uniform direction, a point in the volume along it.
  const float z = rng.Range(shape == Shape::Hemisphere ? 0.f : -1.f, 1.f);
  const float phi = rng.Range(0.f, TwoPi), s = std::sqrt(std::max(0.f, 1.f - z * z));
  dir = Vec3(s * std::cos(phi), s * std::sin(phi), z);
  // The cube root does the same for a volume: a draw of 0.125 gives half the radius, which holds
  // an eighth of the ball.
  return dir * (radius * std::cbrt(rng.Value()));
}

void ParticleEffect::EmitOne() {
  if (count_ >= int(pool_.size())) return;
  Rng& rng = world().render().random;
  Vec3 dir;
  Vec3 pos = SampleShape(dir);
  float speed = rng.Range(startSpeed.min, startSpeed.max);
  float size = rng.Range(startSize.min, startSize.max);
  const float life = rng.Range(startLifetime.min, startLifetime.max);
  const Vec4 color = glm::mix(startColorMin, startColorMax, rng.Value());
  if (simulationSpace == Space::World) {
    const float scale = transform().lossyScale().x;
    pos = transform().TransformPoint(pos);
    dir = transform().TransformDirection(dir);
    speed *= scale;
    size *= scale;
  }
  pool_[size_t(count_++)] = Particle{pos, dir * speed, color, size, 0.f, life};
}

// The range is half open, so a burst on the border of two steps fires only in the later one.
void ParticleEffect::FireBursts(float from, float to) {
  for (int i = 0; i < std::min(burstCount, MaxBursts); ++i)
    if (bursts[size_t(i)].time >= from && bursts[size_t(i)].time < to) Emit(Scaled(bursts[size_t(i)].count));
}

void ParticleEffect::Simulate(float dt) {
  if (dt < 0.f) dt = 0.f;
  // Local particles are turned by the object when drawn, so gravity is turned back first to still
  // pull down in the world.
  const Vec3 g = simulationSpace == Space::World
                     ? Gravity * gravityModifier
                     : glm::inverse(transform().rotation()) * Gravity * gravityModifier;
  for (int i = 0; i < count_;) {
    Particle& p = pool_[size_t(i)];
    p.age += dt;
    if (p.age >= p.lifetime) {
      // The last particle moves into this slot and i stays put, so it is aged in this same pass.
      p = pool_[size_t(--count_)];  // order is not kept: particles are drawn unsorted
      continue;
    }
    p.velocity += g * dt;
    p.position += p.velocity * dt;
    ++i;
  }
  // Emission walks the cycle piecewise so a long frame still fires each burst of each cycle.
  const float cycle = std::max(duration, 0.001f);
  float left = dt;
  while (emitting_ && left > 0.f) {
    // With a cycle of 1, time_ at 0.8 and 0.5 left, this steps 0.2 to the end, then 0.3 into the
    // next cycle if looping.
    const float step = std::min(left, cycle - time_);
    FireBursts(time_, time_ + step);
    emitDebt_ += rateOverTime * std::max(emissionScale, 0.f) * step;
    // Whole particles are emitted and the fraction carried over: 10 per second over 0.25 s gives 2
    // and leaves 0.5, so the next such step gives 3.
    const int n = int(emitDebt_);
    emitDebt_ -= float(n);
    Emit(n);
    time_ += step;
    left -= step;
    if (time_ >= cycle) {
      if (loop) {
        time_ = 0.f;
      } else {
        time_ = cycle;
        emitting_ = false;
      }
    }
  }
}

float ParticleEffect::SizeFactor(const Particle& p) const {
  // A particle without a lifetime counts as at its end, which avoids dividing by zero.
  return math::Lerp(1.f, endSize, p.lifetime > 0.f ? p.age / p.lifetime : 1.f);
}

float ParticleEffect::Alpha(const Particle& p) const {
  return p.color.a * math::Lerp(1.f, endAlpha, p.lifetime > 0.f ? p.age / p.lifetime : 1.f);
}

Vec4 ParticleEffect::Color(const Particle& p) const {
  const float t = p.lifetime > 0.f ? math::Clamp01(p.age / p.lifetime) : 1.f;
  return Vec4(Vec3(p.color) * glm::mix(Vec3(1.f), endTint, t), Alpha(p));
}

int ParticleEffect::Scaled(int count) const {
  // A burst that emits at all keeps at least one particle.
  if (count <= 0 || emissionScale >= 1.f) return count;
  // 3 at a scale of 0.1 rounds to 0 and becomes 1; even a scale of 0 leaves one, though it
  // silences the steady rate.
  return std::max(1, int(std::lround(float(count) * std::max(emissionScale, 0.f))));
}

Mat4 ParticleEffect::drawMatrix() const {
  return simulationSpace == Space::Local ? transform().localToWorld() : Mat4(1.f);
}
