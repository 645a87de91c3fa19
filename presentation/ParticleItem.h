// One pooled effect: the ParticleEffect on this object and those below it, moved to where it is
// wanted and replayed from the start at every use (ParticleManager hands these out in turn).
//
// The emitter-shape and emission settings live on the effect itself (ParticleEffect fields), so
// SetShape, SetSkinnedMesh and Play(count) write them through prt.
#pragma once

#include <memory>

#include "engine/Component.h"
#include "engine/Math.h"

class ParticleEffect;
class SkinnedMeshRenderer;
class Transform;
struct Mesh;

class ParticleItem : public Component {
 public:
  Transform* thisTransform = nullptr;
  ParticleEffect* prt = nullptr;

  void Awake() override;

  // Stops this effect and its children with their particles cleared, then starts them again.
  void Play();
  // The first burst emits count particles, then Play().
  void Play(int count);
  // Without clear the particles already emitted finish their lives.
  void Stop(bool clear);
  // World position.
  void Position(const Vec3& value);
  // Uniform local scale.
  void Scale(float value);
  // Emits from the vertices of mesh.
  void SetShape(std::shared_ptr<const Mesh> mesh);
  // Emits from the vertices of renderer's mesh, placed as the renderer draws it; the renderer
  // must outlive this item or be replaced first.
  void SetSkinnedMesh(SkinnedMeshRenderer* renderer);
};
