// A defender: a physics-driven opponent that waits on the lane facing the oncoming runner,
// starts running when the runner enters its sensing sphere, steers at a point a little ahead
// of the runner, may dive, and ends knocked over (by the runner, by a teammate, after its own
// dive) or, on chase levels, turned about and chasing the runner from behind.
//
// Sections of the implementation:
//  GameEnemy.cpp       initialisation, preparation, start, aim, the physics step, the frame
//                      update, chase switch, dive, near miss, the knock-overs;
//  GameEnemySkin.cpp   the body model and its ragdoll copy, the ragdoll shrink, hiding and
//                      showing for checkpoints.
//
// Contract: a waiting defender costs nothing per frame (updates off until it starts or is
// knocked over). Position and velocity are sampled once a frame and reused by that frame's
// physics steps. Every one-shot (start, dive, near miss, kick, knock-over, chase switch)
// checks its flag first. Every timer counts scaled time; nothing allocates per frame.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"

class Animator;
class Collider;
class RigidBody;
class ShadowCaster;
class SkinnedMeshRenderer;
class SphereCollider;
class SpriteRenderer;
class Transform;

enum class EnemyType { run = 0, stay = 1, checkpoint = 2 };

class GameEnemy : public Component {
 public:
  static constexpr float backJump = 0.3f;       // the dive's rising time
  static constexpr float rotationRange = 0.1f;  // facing update period
  static constexpr float runSensingRadius = 200.f;
  static constexpr float staySensingRadius = 150.f;
  static constexpr float DiveTime = 0.65f;
  static constexpr float RagdollHide = 0.75f;

  EnemyType type = EnemyType::run;

  Animator* anim = nullptr;
  Animator* anim_ragdoll = nullptr;
  RigidBody* rb = nullptr;
  Collider* col = nullptr;  // the body contact, tagged "enm"
  SphereCollider* col_trigger = nullptr;
  SkinnedMeshRenderer* rend_body = nullptr;
  SkinnedMeshRenderer* rend_rag = nullptr;
  SpriteRenderer* spr_body = nullptr;
  GameObject* obj_player = nullptr;
  GameObject* obj_ragdoll = nullptr;
  GameObject* thisGameobject = nullptr;
  Transform* thisTransform = nullptr;

  Vec3 init_pos{0.f};
  Vec3 prtPos{0.f};
  float currentSpeed = 0.f;
  float targetSpeed = 0.f;
  float speedLerp = 0.f;
  float timer_jump = 0.f;
  float timer_ragdoll_hide = 0.f;
  float timer_rotation = 0.f;
  float jump = -3.f;
  float exp_power = 0.f;
  float randomOffset = 0.f;
  float triggerNearPlayerDist = 0.f;
  float triggerNearMissDist = 0.f;
  Vec3 targetMove{0.f};
  Vec3 lookRotation{0.f};
  Vec3 exp_pos{0.f};
  Vec3 currentPosition{0.f};
  Vec3 currentVelocity{0.f};
  Vec3 currentTarget{0.f};
  Vec3 jumpMove{0.f};
  Transform* trn_pl = nullptr;
  std::vector<RigidBody*> rbs_rag;
  Transform* trn_rag = nullptr;
  std::vector<SphereCollider*> col_rag;
  Transform* trn_scale = nullptr;
  ShadowCaster* shadow = nullptr;
  const char* attackID = "Attack1";
  int cur_skinID = -1;

  bool isJump = false, isRun = false, isKicked = false, isRagdoll = false;
  bool doNotRestore = false, hideEnemy = false, speedChanged = false, shouldJump = false;
  bool triggerNearPlayer = false, triggerNearMiss = false, followPlayer = false;

  void Awake() override;
  void Update() override;
  void FixedUpdate() override;
  void OnTriggerEnter(const Contact& other) override;
  void OnDestroy() override;

  // Behaviour (GameEnemy.cpp).
  void PrepareEnemy();
  void RunEnemy();
  // Evaluates the aim: the unit direction to move in. May start a dive (near-player check).
  Vec3 TargetMove();
  void EnemyJump();
  void EndJump();
  void BackJump();
  void KickEnemy(bool no_restore, bool getScore, bool playSnd);
  void ActivateRagdoll(const Vec3& kick, bool addExp);
  void TriggerNearMiss();
  void TriggerNearPlayer();
  void ChangeSpeed();
  void SyncVars();
  void UpdateSpeed();
  void UpdateJump();
  void StopUpdate();

  // Models (GameEnemySkin.cpp).
  void ActiveRagdoll(bool value);
  void StopRagAnim();
  void RefreshEnemySkin();
  void HideEnemy();
  void CheckpointEnemyVis(bool value);
  // The ragdoll copy was destroyed with its holder; the next refresh builds a new one.
  void ForgetRagdoll();

  EZ_OPS(GameEnemy, EZ_OP(PrepareEnemy), EZ_OP(RunEnemy), EZ_OP(EnemyJump), EZ_OP(EndJump), EZ_OP(BackJump),
         EZ_OP(StopRagAnim), EZ_OP(RefreshEnemySkin), EZ_OP(HideEnemy), EZ_OP(StopUpdate))

 private:
  void FixedUpdateMove();
  void UpdateRotation();
  void UpdateRagdollHide();
  void SetUpdates(bool on);
  void ShadowActive(bool value);
  void DestroyModels();
  void TakeBody(GameObject* body);
  // The models of the current skin: the Halloween kit, a classic kit, or the generic kit drawn
  // for it (kept, so a rebuilt ragdoll matches the body).
  const char* ragdollTemplate_ = nullptr;
  std::string ragdollName_;
};
