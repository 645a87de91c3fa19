// The one physical ball of the scene. Hidden and parked while the runner carries its own
// (purely visual) ball; it takes over the carried ball's mesh and material whenever the ball
// leaves the hands: thrown at the touchdown, or knocked loose by a tackle.
//
// States: parked (hidden, kinematic, collider off) -> flying (isThrow; collider on after
// activateCol; steered sideways by the finger) -> down (isDown, kinematic; results 0.1 s
// later). Or parked -> knocked loose (tumbling, not steerable, no results). Loading the
// runner's models parks it again.
//
// The flight ends on the first trigger tagged "block" (a landing circle sets the run's
// multiplier), or after maxWait of scaled time in any case, so the results always come.
#pragma once

#include <memory>

#include "engine/Component.h"
#include "engine/Math.h"

class Material;
class MeshCollider;
class MeshRenderer;
class RigidBody;
struct Mesh;

class BallRagdoll : public Component {
 public:
  static BallRagdoll* Instance;

  static constexpr float maxWait = 10.f;
  static constexpr float activateCol = 0.15f;
  static constexpr float Drag = 0.35f;
  static constexpr float SpinFactor = 15.f;
  static constexpr float GoFinishDelay = 0.1f;
  // The throw upgrade's share of the power: at upgrade 99 the factor is exactly 1. The throw
  // never goes beyond PowerBase, a fresh arm's full throw, which comes down in the best circle:
  // a stronger arm reaches it with a weaker stop instead of throwing past it (anything stronger
  // would still be in the air when the flight's maxWait runs out).
  static constexpr float PowerBase = 0.3565f;
  static constexpr float PowerPerUpgrade = 0.0065f;

  RigidBody* rb = nullptr;
  MeshCollider* col = nullptr;
  MeshRenderer* rend = nullptr;
  Transform* thisTransform = nullptr;
  // The mesh the collider's hull was last built from: a hull is rebuilt only for a new mesh.
  std::shared_ptr<const Mesh> mesh;

  bool isThrow = false;
  bool isDown = false;
  float timer = 0.f;
  bool move = false;
  float move_offset = 0.f;

  void Awake() override;
  void Update() override;
  void FixedUpdate() override;
  void OnTriggerEnter(const Contact& other) override;

  void ResetBallRagdoll();
  void SetBallPosition(const Vec3& pos);
  void ThrowBall(const std::shared_ptr<const Mesh>& ballMesh, const std::shared_ptr<Material>& mat);
  void KickBall(const Vec3& kick, const std::shared_ptr<const Mesh>& ballMesh,
                const std::shared_ptr<Material>& mat);
  void SetInput(float offset);
  void StopInput();
  void BallDown();
  void GoFinish();

  Vec3 Position() const;
  // The launch velocity for a throw of `power` (0-1) at throw upgrade `upgrade` (0-99): never
  // weaker for more power or a higher upgrade, and never stronger than a fresh arm's full throw.
  static Vec3 ThrowVelocity(float power, int upgrade);

  EZ_OPS(BallRagdoll, EZ_OP(ResetBallRagdoll), EZ_OP(BallDown), EZ_OP(GoFinish), EZ_OP(StopInput))

 private:
  // Dynamic, shown, with drag; the given velocity and a spin of velocity x SpinFactor.
  void Release(const Vec3& velocity, const Vec3& spin);
  // The carried ball's look: mesh (drawn and as the collider's hull) and material.
  void TakeLook(const std::shared_ptr<const Mesh>& ballMesh, const std::shared_ptr<Material>& mat);
  // At pos (or where it is), turned by the Euler angles (0, 0, 1), unit inertia, automatic
  // centre of mass.
  void ResetPose(const Vec3& pos);
};
