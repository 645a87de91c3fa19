// The registry of what the scene draws: renderers, cameras and particle effects (each
// registers on Awake and leaves on OnDestroy), the main camera, the scene's lighting, and the
// per-frame visibility pass (World::Frame step 7). The GL front end reads it through
// CollectDrawList and particleEffects(); headless, only visibility runs.
//
// Visibility contract: a renderer is visible when it is enabled, on an active object, on a
// layer the main camera sees, and its world bounds touch the main camera's frustum. When that
// changes, OnBecameVisible / OnBecameInvisible is reported once to every component of the
// renderer's object (disabled ones too), unless the object is inactive. With no main camera
// nothing is visible.
//
// Most renderers nobody asks (the GL front end tests the frustum for itself), so a pass keeps
// the answer only for the renderers something reads: those whose object has a component that
// takes the reports, those at or below an animator (its culling asks them), and those whose
// isVisible() has been asked once. The reports and answers they get are those of a pass over
// every renderer. One that starts being read after it went through a pass starts from its
// answer at that moment against the last pass's camera.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Math.h"
#include "engine/Rng.h"
#include "engine/render/Frustum.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

class World;
class Camera;
class Component;
class GameObject;
class Transform;
class ParticleEffect;
class RenderComponent;

// One mesh range to draw with one material.
struct DrawItem {
  const RenderComponent* renderer;
  const Mesh* mesh;
  SubMesh range;
  const Material* material;
  Mat4 world;   // the renderer's draw matrix
  float depth;  // distance along the camera's view axis to the bounds' centre
};

// Ambient gradient (sky above, equator at the horizon, ground below) and one directional sun.
struct Lighting {
  Vec4 ambientSky{0.6f, 0.65f, 0.75f, 1.f};
  Vec4 ambientEquator{0.45f, 0.45f, 0.45f, 1.f};
  Vec4 ambientGround{0.25f, 0.22f, 0.2f, 1.f};
  Vec3 sunDirection{0.3f, -0.8f, 0.5f};  // the way the light travels
  Vec4 sunColor{1.f, 0.96f, 0.9f, 1.f};
};

class RenderWorld {
 public:
  explicit RenderWorld(World& world);
  ~RenderWorld();
  RenderWorld(const RenderWorld&) = delete;
  RenderWorld& operator=(const RenderWorld&) = delete;

  void Register(RenderComponent& r);
  void Unregister(RenderComponent& r);
  void Register(Camera& c);
  void Unregister(Camera& c);
  void Register(ParticleEffect& p);
  void Unregister(ParticleEffect& p);

  // Explicit choice wins until that camera is destroyed or SetMainCamera(nullptr).
  void SetMainCamera(Camera* c) { explicit_ = c; }
  Camera* mainCamera() const;

  // Step 7 of the frame.
  void UpdateVisibility();
  // From now on the pass keeps r's visibility (nothing when it already does).
  void Watch(RenderComponent& r);
  // A component that reads visibility was added to its object.
  void WatchFor(const Component& reader);
  // object is about to be put under parent: an animator at or above parent reads its renderers.
  void WatchUnder(const Transform& parent, GameObject& object);

  // Fills out (cleared first; keep it between frames and nothing is allocated once it has
  // grown) with what camera sees: opaque items by render queue then material, then transparent
  // ones back to front. Renderers folded into a static batch are left out.
  void CollectDrawList(const Camera& camera, std::vector<DrawItem>& out) const;

  const std::vector<RenderComponent*>& renderers() const { return renderers_; }
  // Changes whenever a renderer registers or leaves, to a value no change of any world had: a
  // GPU front end compares it to know when the set of what may be drawn has changed.
  uint64_t renderersRevision() const { return renderersRevision_; }
  const std::vector<Camera*>& cameras() const { return cameras_; }
  const std::vector<ParticleEffect*>& particleEffects() const { return particles_; }

  Lighting lighting;
  // What particles draw from, seeded like the world's generator but apart from it: emission
  // is thinned by the quality setting and goes on through menus and between levels, so drawing
  // it from the world's generator would let the look of the screen change how a run plays.
  Rng random;
  // Stock geometry shared by sprites and particles: a 1 x 1 quad in xy facing -z.
  const std::shared_ptr<const Mesh>& unitQuad() const { return unitQuad_; }
  // The material of renderers that have none.
  const std::shared_ptr<Material>& defaultMaterial() const { return defaultMaterial_; }

 private:
  template <class T>
  void Remove(std::vector<T*>& list, T& item);
  void Compact();
  static void Report(RenderComponent& r, bool visible);
  // What a pass saw with: no camera is an empty mask.
  struct View {
    uint32_t cullingMask = 0;
    Frustum frustum;
  };
  static bool Seen(const RenderComponent& r, const View& view);
  static bool ReadBy(const RenderComponent& r);
  void WatchOwn(const GameObject& o);
  void WatchBelow(const GameObject& o);
  void Insert(RenderComponent& r);

  std::vector<RenderComponent*> renderers_;
  // The read ones, in the order they registered (that of the reports); joining_ holds those
  // that began to be read during a pass, to be placed after it.
  std::vector<RenderComponent*> watched_;
  std::vector<RenderComponent*> joining_;
  uint64_t nextSequence_ = 1;
  uint64_t passedBefore_ = 1;  // renderers registered before this went through the last pass
  View lastPass_;
  uint64_t renderersRevision_ = 0;
  std::vector<Camera*> cameras_;
  std::vector<ParticleEffect*> particles_;
  Camera* explicit_ = nullptr;
  bool iterating_ = false;
  bool removed_ = false;
  std::shared_ptr<const Mesh> unitQuad_;
  std::shared_ptr<Material> defaultMaterial_;
};
