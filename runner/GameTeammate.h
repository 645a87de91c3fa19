// A teammate: it waits on the lane, waving inside its marked zone, joins when the runner (or a
// running teammate) touches the zone, then runs in its slot a few units ahead of the runner,
// copying the runner's sideways push. Running into a defender, a static blocker or an obstacle
// knocks that over and fells the teammate into a ragdoll that tumbles forward and shrinks away.
//
// Sections of the implementation:
//  GameTeammate.cpp      initialisation, preparation, joining, contacts, slots, the physics
//                        step, the frame update with jumps, falls and foot steps, knock-down;
//  GameTeammateSkin.cpp  the body model and its ragdoll copy (under EnemyRBs), the switch
//                        between them and the ragdoll's shrink.
//
// Contract: a waiting teammate costs nothing per frame (updates off until it joins). Position
// and velocity are sampled once a frame and reused by that frame's physics steps. The object
// stands on the feet layer like a defender, so its only solid part meets the ground alone and
// a teammate running beside the runner never shoves it; its body contact and pickup zone are
// triggers on the child "Body". Nothing allocates per frame.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/physics/RaycastHit.h"
#include "level/Teammate.h"

class Animator;
class Collider;
class ParticleEffect;
class RigidBody;
class ShadowCaster;
class SkinnedMeshRenderer;
class SphereCollider;
class Transform;

class GameTeammate final : public Teammate {
 public:
  static constexpr float rotationRange = 0.1f;
  static constexpr float jumpHeight = 0.25f;
  static constexpr float footStepRange = 0.35f;
  static constexpr float jumpRange = 0.02f;
  static constexpr float backJump = 0.5f;
  static constexpr float Gravity = -2.f;  // the downward pull added every physics step
  static constexpr float RayLength = 3.f;
  static constexpr float FootSoundDrop = 35.f;  // steps played this far below: fainter
  static constexpr float RunSpeed = 50.f;
  static constexpr float CatchUp = 5.f;  // speed above or below the runner's outside the band

  RigidBody* rb = nullptr;
  Collider* col = nullptr;                // the running body contact (tag "teammate")
  SphereCollider* col_trigger = nullptr;  // the pickup zone
  Transform* thisTransform = nullptr;
  std::vector<ParticleEffect*> prts;  // [0] the waiting-zone marker
  ShadowCaster* shadow = nullptr;

  // Model (GameTeammateSkin.cpp).
  GameObject* obj_player = nullptr;
  Animator* anim = nullptr;
  SkinnedMeshRenderer* rend_body = nullptr;
  Transform* trn_pl = nullptr;
  int cur_skinID = -1;

  // Ragdoll, under the defenders' ragdoll holder.
  GameObject* obj_ragdoll = nullptr;
  Animator* anim_ragdoll = nullptr;  // only kits made for defenders carry one
  SkinnedMeshRenderer* rend_rag = nullptr;
  std::vector<RigidBody*> rbs_rag;
  std::vector<SphereCollider*> col_rag;
  Transform* trn_rag = nullptr;
  Transform* trn_scale = nullptr;

  Vec3 init_pos{0.f};

  // Sampled every frame.
  float deltaTime = 0.f;
  Vec3 currentPosition{0.f};
  Vec3 currentVelocity{0.f};
  Vec3 currentJumpPosition{0.f};
  Vec3 lookRotation{0.f};
  Vec3 footSndPos{0.f};

  float currentSpeed = 0.f;
  float jump = Gravity;
  float random_offset = 1.f;  // how strongly the runner's steering is copied

  // The slot: the band ahead of the runner and where it is now.
  float acceleration_pos_min = 0.f;
  float acceleration_pos_max = 0.f;
  float cur_pos = 0.f;

  float timer_ragdoll_hide = 0.f, timer_foot = 0.f, timer_jump = 0.f, timer_jump_ray = 0.f;
  float timer_rotation = 0.f;

  bool isRun = false, isJump = false, isRagdoll = false, isKicked = false;

  std::array<RaycastHit, 1> raycastHits{};

  void Awake() override;
  void Update() override;
  void FixedUpdate() override;
  void OnTriggerEnter(const Contact& other) override;
  void OnDestroy() override;

  // Behaviour (GameTeammate.cpp).
  void PrepareTeammate();
  // Gives the band 5 x mul .. 5 x mul + 1 ahead of the runner; true while running.
  bool UpdateDistance(int mul);
  void TeammateJump(float jumpForce) override;
  // Falls into the ragdoll; isKick: felled by a contact (pushed along its run), else by the
  // finish zone (thrown forward).
  void TeammateKick(bool isKick) override;
  void JumpIn();
  void CheckpointJump();
  void BackJump();

  // Models (GameTeammateSkin.cpp).
  void RefreshTeammateSkin();
  void ActiveRagdoll(bool value);
  void StopRagAnim();
  // The ragdoll copy was destroyed with its holder; the next refresh builds a new one.
  void ForgetRagdoll();

  EZ_OPS(GameTeammate, EZ_OP(PrepareTeammate), EZ_OP(RefreshTeammateSkin), EZ_OP(StopRagAnim), EZ_OP(JumpIn),
         EZ_OP(CheckpointJump), EZ_OP(BackJump))

 private:
  void Reset();
  void BeginTeammate();
  void SyncVars();
  void UpdateRotation();
  void UpdateJump();
  void StopJump();
  void UpdateFootSnd();
  void UpdateRagdollHide();
  void ResetJumpTriggers();
  bool GroundBelow();
  void ShadowActive(bool value);
  void DestroyModels();
  void TakeBody(GameObject* body);
  void TakeRagdoll(GameObject* ragdoll);
  std::string ragdollName_;  // the current kit's ragdoll, rebuilt after its holder was emptied
  // The model's and the ragdoll's bones in hierarchy order (the same skeleton): the ragdoll
  // starts in the model's pose.
  std::vector<Transform*> bones_pl_;
  std::vector<Transform*> bones_rag_;
};
