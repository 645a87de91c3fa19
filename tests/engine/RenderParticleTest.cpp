// Particle effects: play, stop, clear, bursts and emission counts, with children, no growth.
#include <gtest/gtest.h>

#include "engine/World.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/RenderWorld.h"

namespace {
// Parent and child get the same numbers: one burst of 8 at time 0, a life of exactly 0.5 s, a
// duration of 1 s and room for 20 particles. With the 0.05 s step of Frames, a particle lives
// about ten frames and a cycle lasts about twenty, so the tests can write exact counts.
struct Effects {
  World world;
  ParticleEffect* parent;
  ParticleEffect* child;

  explicit Effects(bool particles = true) : world(WithParticles(particles)) {
    world.BeginBuild();
    GameObject& p = world.CreateObject("burst");
    parent = &p.AddComponent<ParticleEffect>();
    GameObject& c = world.CreateObject("sparks", &p.transform);
    child = &c.AddComponent<ParticleEffect>();
    for (ParticleEffect* e : {parent, child}) {
      e->maxParticles = 20;
      e->duration = 1.f;
      e->startLifetime = {0.5f, 0.5f};
      e->burstCount = 1;
      e->bursts[0] = {0.f, 8};
    }
    world.EndBuild();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Frame(0.05f);
  }
  // Static, so the constructor can call it while world is still being initialised and the other
  // members are not set yet.
  static WorldOptions WithParticles(bool on) {
    WorldOptions o;
    o.particles = on;
    return o;
  }
};
}  // namespace

TEST(RenderParticles, WithoutParticlesAPlayedEffectStandsStill) {
  for (const bool on : {true, false}) {
    Effects e(on);
    e.parent->Play();
    e.Frames(3);
    // With the option off, count and clock stay at zero although three frames ran; only the
    // emitting state follows Play and Stop.
    EXPECT_EQ(e.parent->particleCount(), on ? 8 : 0) << on;
    EXPECT_NEAR(e.parent->time(), on ? 0.15f : 0.f, 1e-5f) << on;
    EXPECT_TRUE(e.parent->isEmitting()) << "Play and Stop still answer: " << on;
    e.parent->Stop();
    EXPECT_FALSE(e.parent->isEmitting());
  }
}

TEST(RenderParticles, PlayBurstsThenParticlesDieAndTheEffectEnds) {
  Effects e;
  EXPECT_FALSE(e.parent->isAlive());
  e.parent->Play();
  EXPECT_TRUE(e.parent->isPlaying());
  e.Frames(1);
  EXPECT_EQ(e.parent->particleCount(), 8);
  EXPECT_EQ(e.child->particleCount(), 8) << "Play drives the children too";
  e.Frames(10);  // 0.55 s: past every particle's life, still inside the duration
  EXPECT_EQ(e.parent->particleCount(), 0);
  EXPECT_TRUE(e.parent->isEmitting());
  // Twenty-one frames make 1.05 s, past the 1 s duration. The effect does not loop, so it stops
  // playing, and with no particle left it is no longer alive.
  e.Frames(10);
  EXPECT_FALSE(e.parent->isPlaying());
  EXPECT_FALSE(e.parent->isAlive());
  // An effect that has ended stays registered with the render world.
  EXPECT_EQ(e.world.render().particleEffects().size(), 2u);
}

TEST(RenderParticles, PlayRestartsAndClearsWhatWasEmitted) {
  Effects e;
  e.parent->Play(false);
  e.Frames(1);
  // Emit adds to what the burst left: 8 + 3 = 11, still under the capacity of 20.
  e.parent->Emit(3);
  EXPECT_EQ(e.parent->particleCount(), 11);
  e.parent->Play(false);
  // The restart empties the effect inside the call; the new burst needs a frame to appear.
  EXPECT_EQ(e.parent->particleCount(), 0);
  EXPECT_EQ(e.child->particleCount(), 0) << "withChildren false leaves the child alone";
  e.Frames(1);
  EXPECT_EQ(e.parent->particleCount(), 8) << "the first burst fires again after a restart";
}

TEST(RenderParticles, StopWithAndWithoutClear) {
  struct Case {
    bool clear;
    int left;
  } cases[] = {{false, 8}, {true, 0}};
  for (const Case& c : cases) {
    Effects e;
    // Looping without a rate leaves bursts as the only source, so a stop that failed to hold would
    // show as 8 new particles in the next cycle.
    e.parent->loop = true;
    e.parent->rateOverTime = 0.f;
    e.parent->Play();
    e.Frames(1);
    e.parent->Stop(true, c.clear);
    EXPECT_FALSE(e.parent->isEmitting());
    EXPECT_FALSE(e.parent->isPlaying());
    EXPECT_EQ(e.parent->particleCount(), c.left);
    EXPECT_EQ(e.child->particleCount(), c.left);
    EXPECT_EQ(e.parent->isAlive(), !c.clear) << "unclear particles finish their lives";
    // With the first frame this makes 1.05 s: past the 0.5 s life of the particles and past the
    // cycle end at 1 s, where a running loop would burst again.
    e.Frames(20);
    EXPECT_EQ(e.parent->particleCount(), 0) << "a stopped loop emits no more bursts";
  }
}

TEST(RenderParticles, ClearEmitCapacityAndRate) {
  Effects e;
  e.parent->Emit(50);
  EXPECT_EQ(e.parent->particleCount(), 20) << "capacity is fixed; the rest is dropped";
  e.parent->Clear(false);
  EXPECT_EQ(e.parent->particleCount(), 0);
  EXPECT_FALSE(e.parent->isPlaying()) << "emitting by hand does not start the clock";

  // Rate over time: 40 per second over 0.25 s, long-lived, no bursts.
  e.child->burstCount = 0;
  // 40 per second over five frames of 0.05 s gives 10. The 5 s life lets none die meanwhile, and
  // 10 stays below the capacity of 20.
  e.child->rateOverTime = 40.f;
  e.child->startLifetime = {5.f, 5.f};
  e.child->Play(false);
  e.Frames(5);
  EXPECT_EQ(e.child->particleCount(), 10);

  // A looped effect fires its burst once per cycle, even across one long frame.
  e.parent->loop = true;
  // A life longer than the 2.5 s simulated keeps the particles of the earlier bursts alive, so the
  // bursts add up: 3 x 8 = 24, cut to 20.
  e.parent->startLifetime = {10.f, 10.f};
  e.parent->Play(false);
  e.parent->Simulate(2.5f);
  EXPECT_EQ(e.parent->particleCount(), 20) << "bursts at 0, 1 and 2 s, capped at 20";
}

TEST(RenderParticles, WorldSpaceParticlesStayBehindAndGravityPulls) {
  Effects e;
  e.parent->simulationSpace = ParticleEffect::Space::World;
  // No start speed and no radius: a particle is born exactly at the effect's position, so its x
  // can only change if the effect drags it along.
  e.parent->startSpeed = {0.f, 0.f};
  e.parent->radius = 0.f;
  e.parent->gravityModifier = 1.f;
  e.parent->gameObject().transform.SetPosition({5, 0, 0});
  e.parent->Play(false);
  e.Frames(1);
  // The move comes after the burst at x = 5. In world space the particles keep that x; if they
  // followed the transform they would be at 50.
  e.parent->gameObject().transform.SetPosition({50, 0, 0});
  e.Frames(2);
  const Particle& p = e.parent->particles()[0];
  EXPECT_NEAR(p.position.x, 5.f, 1e-4f);
  EXPECT_LT(p.position.y, 0.f);
  EXPECT_LT(p.velocity.y, 0.f);
  // The positions are already in world space, so the draw matrix must be the identity, or the
  // object's transform would be applied on top.
  EXPECT_EQ(e.parent->drawMatrix(), Mat4(1.f));
}

TEST(RenderParticles, ColourAndAlphaMoveOverALifeFromTheStartToTheEnd) {
  Effects e;
  // Equal minimum and maximum leave no spread in the start colour.
  e.parent->startColorMin = e.parent->startColorMax = Vec4(1.f, 0.8f, 0.4f, 0.5f);
  e.parent->endTint = Vec3(0.5f, 0.25f, 1.f);
  e.parent->endAlpha = 0.f;
  Particle p{Vec3(0.f), Vec3(0.f), Vec4(1.f, 0.8f, 0.4f, 0.5f), 1.f, 0.f, 2.f};
  // The tint multiplies the start colour and blends in linearly over the life of 2 s. At age 1 the
  // green factor is halfway between 1 and 0.25, so 0.8 x 0.625 = 0.5; at age 2 it is 0.8 x 0.25 =
  // 0.2. Blue has an end tint of 1 and stays at 0.4, while alpha falls from 0.5 through 0.25 to 0.
  const struct {
    float age;
    Vec4 color;
  } cases[] = {{0.f, {1.f, 0.8f, 0.4f, 0.5f}}, {1.f, {0.75f, 0.5f, 0.4f, 0.25f}}, {2.f, {0.5f, 0.2f, 0.4f, 0.f}}};
  for (const auto& c : cases) {
    p.age = c.age;
    const Vec4 got = e.parent->Color(p);
    for (int k = 0; k < 4; ++k) EXPECT_NEAR(got[k], c.color[k], 1e-5f) << "age " << c.age << ", channel " << k;
  }
}
