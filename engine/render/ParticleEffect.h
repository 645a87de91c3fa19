// A particle emitter with its settings as plain fields and a fixed-capacity particle array
// allocated once (Awake, or the first Play after maxParticles changed): nothing is allocated
// while it plays. It simulates on scaled frame time in its own Update and draws through
// RenderWorld (particles()); every random draw goes through RenderWorld::random, never the
// world's generator, so what is drawn never changes play. With the world's `particles` option
// off (a run without a screen) Update simulates nothing: emission and particles stand still.
//
// Life of a play: Play restarts the clock and the bursts; emission runs for `duration` seconds
// (again and again when loop); Stop ends emission, and with clear removes the particles at once,
// else they finish their lives. isPlaying: emitting, or not yet stopped and particles left;
// isAlive: emitting or particles left. The withChildren forms also drive every ParticleEffect
// on the descendants of this object, in hierarchy order.
//
// Simulation space: Local keeps particles in the object's space (they move with it; drawn with
// the object's matrix); World places them in world space when emitted (drawn with identity),
// with start speed and size scaled by the object's scale on x.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

class RenderComponent;

struct Particle {
  Vec3 position;
  Vec3 velocity;
  Vec4 color;
  float size;
  float age;       // seconds since emitted
  float lifetime;  // seconds
};

class ParticleEffect : public Component {
 public:
  struct Range {
    float min;
    float max;
  };
  struct Burst {
    float time = 0.f;  // seconds into each cycle
    int count = 0;
  };
  enum class Space { Local, World };
  enum class Shape { Sphere, Hemisphere, Cone, Mesh };
  static constexpr int MaxBursts = 4;

  // Main settings.
  float duration = 1.f;
  bool loop = false;
  bool playOnAwake = false;
  int maxParticles = 64;
  Range startLifetime{1.f, 1.f};
  Range startSpeed{5.f, 5.f};
  Range startSize{1.f, 1.f};
  Vec4 startColorMin{1.f};
  Vec4 startColorMax{1.f};      // each particle lerps between the two by one random draw
  float gravityModifier = 0.f;  // times (0, -9.81, 0)
  Space simulationSpace = Space::Local;
  // Over lifetime: size and alpha move linearly from their start to these factors, and the
  // colour from the start colour to the start colour times endTint.
  float endSize = 1.f;
  float endAlpha = 1.f;
  Vec3 endTint{1.f};
  // Emission.
  float rateOverTime = 0.f;  // particles per second while emitting
  // The share of the bursts' counts and of the rate that is emitted (the graphics quality's).
  float emissionScale = 1.f;
  std::array<Burst, MaxBursts> bursts{};
  int burstCount = 0;
  // Shape: emission points and directions (along +z for a cone, outwards for spheres; from the
  // mesh's vertices along their normals for Mesh).
  Shape shape = Shape::Sphere;
  float radius = 1.f;
  float coneAngle = 25.f;  // degrees from +z
  std::shared_ptr<const Mesh> shapeMesh;
  // Takes its mesh and pose from a renderer (a skinned one uses its mesh in bind pose); the
  // renderer must outlive this effect or be cleared first.
  RenderComponent* shapeRenderer = nullptr;
  // Drawn as camera-facing quads with this material (shader "Particle" when null).
  std::shared_ptr<Material> material;

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

  void Play(bool withChildren = true);
  void Stop(bool withChildren = true, bool clear = false);
  void Clear(bool withChildren = true);
  // Emits count particles at once, whether playing or not (beyond capacity they are dropped).
  void Emit(int count);
  bool isPlaying() const;
  bool isEmitting() const { return emitting_; }
  bool isAlive(bool withChildren = true) const;
  int particleCount() const { return count_; }
  const Particle* particles() const { return pool_.data(); }
  float time() const { return time_; }
  // Size factor, alpha and colour of a particle at its age, as drawn.
  float SizeFactor(const Particle& p) const;
  float Alpha(const Particle& p) const;
  Vec4 Color(const Particle& p) const;
  // The matrix particle positions are drawn with.
  Mat4 drawMatrix() const;

  // Advances this effect alone by dt seconds (Update passes the scaled frame time).
  void Simulate(float dt);

 private:
  void Allocate();
  void Restart();
  void EmitOne();
  void FireBursts(float from, float to);
  int Scaled(int count) const;
  Vec3 SampleShape(Vec3& direction);
  template <class F>
  void ForEach(bool withChildren, F&& f);
  std::vector<Particle> pool_;  // size == capacity once allocated
  int count_ = 0;
  float time_ = 0.f;
  float emitDebt_ = 0.f;
  bool emitting_ = false;
  bool stopped_ = true;
};
