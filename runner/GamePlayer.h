// The runner: a dynamic body with a capsule (tag "Player") that runs forward on its own,
// pushed sideways by the steering value, turning to face where it goes, jumping, falling,
// landing and bouncing back when stuck. Motion is a velocity change added once per physics
// step, computed from what the latest frame update sampled.
//
// Sections of the implementation:
//  GamePlayer.cpp       preparation, start, input, the frame update and its steps, the physics
//                       step, jumps and falls, the camera target, the small operations;
//  GamePlayerSkin.cpp   body, ragdoll and ball models, the restore point and the
//                       invulnerability period;
//  GamePlayerContacts.cpp  contacts (hearts lost, slowed, tackled), near misses and the fire
//                       rush, the shield and the balloon, the protection aura;
//  GamePlayerFinish.cpp the end of a run (both outcomes), the slow-down after a touchdown, the
//                       throw, the carried ball leaving the hands.
//
// Contract: the per-frame update (enabled flag) is on only while running; the physics step runs
// only then too. Every timer counts scaled time. Nothing here allocates per frame.
#pragma once

#include <array>
#include <memory>
#include <utility>
#include <vector>

#include "engine/Math.h"
#include "engine/physics/RaycastHit.h"
#include "level/Runner.h"

class Animator;
class CapsuleCollider;
struct Contact;
class Material;
class MeshRenderer;
class ParticleEffect;
class PlayerHandLeft;
class PlayerHandRight;
class RigidBody;
class ScaleBone;
class ShadowCaster;
class SkinnedMeshRenderer;
class SphereCollider;
class GameObject;
struct Mesh;

class GamePlayer final : public Runner {
 public:
  // Constants of the record.
  static constexpr float jumpHeight = 0.25f;
  static constexpr float footStepRange = 0.25f;
  static constexpr float jumpRange = 0.02f;
  static constexpr float progressRange = 0.1f;
  static constexpr float backJump = 0.5f;
  static constexpr float targetOffset = 5.f;
  static constexpr float restoreSkinChange = 0.2f;
  static constexpr int restoreSkinSteps = 10;
  static constexpr float PushSpeed = -25.f;
  static constexpr float PushTime = 0.2f;
  static constexpr float Gravity = -2.f;  // the downward pull added every physics step
  static constexpr float RayLength = 3.f;
  // Further below the ground's top than this, the runner has fallen off the field.
  static constexpr float FallDepth = 5.f;
  // Steered against a side wall, the body stops this far short of it, further than the physics
  // keeps contacts apart: it slides along without touching, so the seams between the wall's
  // pieces give it no knock.
  static constexpr float WallClearance = 0.05f;

  // Components and attached objects.
  RigidBody* rb = nullptr;
  CapsuleCollider* col = nullptr;
  Transform* thisTransform = nullptr;
  std::array<ParticleEffect*, 3> prts{};  // running trail, fire rush, protection aura
  ShadowCaster* shadow = nullptr;         // the blob shadow, a copy of the catalogue's template
  std::array<RaycastHit, 1> raycastHits{};
  // The shield or balloon being carried in the left hand.
  Transform* shieldTrigger = nullptr;
  Transform* flyTrigger = nullptr;

  // Models (GamePlayerSkin.cpp).
  GameObject* obj_player = nullptr;
  Animator* anim = nullptr;
  SkinnedMeshRenderer* rend_body = nullptr;
  std::shared_ptr<Material> mat_body_init;
  std::vector<Transform*> trn_pl;
  PlayerHandLeft* player_hand_left = nullptr;
  PlayerHandRight* player_hand_right = nullptr;
  GameObject* obj_ragdoll = nullptr;
  SkinnedMeshRenderer* rend_rag = nullptr;
  std::vector<RigidBody*> rbs_rag;
  std::vector<Transform*> trn_rag;
  // The ragdoll's bones as the skin was built (local position, rotation), where they wait off.
  std::vector<std::pair<Vec3, Quat>> rag_rest;
  std::vector<SphereCollider*> col_rag;
  ScaleBone* ragScaleBone = nullptr;
  GameObject* obj_ball = nullptr;
  MeshRenderer* rend_ball = nullptr;
  std::shared_ptr<Material> mat_ball_init;
  std::shared_ptr<const Mesh> mesh_ball;
  ParticleEffect* prt_ball = nullptr;
  int cur_bodyID = -1;
  int cur_ballID = -1;

  // Sampled every frame.
  float deltaTime = 0.f;
  Vec3 currentPosition{0.f};
  Vec3 currentVelocity{0.f};
  Vec3 currentTarget{0.f};
  Vec3 currentJumpPosition{0.f};
  float backPosition = 0.f;
  float enemyFollowPosition = 0.f;

  // Motion state.
  bool move = false;
  float move_offset = 0.f;
  float lerp_offset = 0.f;
  float currentSpeed = 0.f;
  float jump = Gravity;
  Vec3 lookRotation{0.f};
  Quat target_rot{1.f, 0.f, 0.f, 0.f};
  bool goAlign = false;
  float alignMin = 0.f, alignMax = 0.f;
  Vec3 camFollowPosition{0.f};

  bool isRun = false, isJump = false, isFly = false, isKicked = false, isFinished = false;
  bool isDamaged = false, isPushed = false, throwBall = false, hasShield = false, fireRush = false;
  bool isRestored = false, isFlicker = false;

  float timer_speedRevert = 0.f, timer_pushRevert = 0.f, timer_foot = 0.f, timer_jump = 0.f;
  float timer_jump_ray = 0.f, timer_progress = 0.f, timer_restoreSkin = 0.f;
  int restoreSkinChangeCount = 0;
  float timer_fireRush = 0.f, fireRushTime = 0.f;

  Vec3 restorePosition{0.f};

  void Awake() override;
  void Update() override;
  void FixedUpdate() override;
  // A defender, a static blocker or an obstacle touched by the body collider.
  void OnTriggerEnter(const Contact& other) override;

  // Life cycle.
  void PreparePlayer();
  void ResetPlayer();
  void Begin();
  void SetInput(float offset);
  void StopInput();
  void PlayerJump(float jumpForce) override;
  void JumpIn();
  void StopJump();
  void ActivateAlign(float value);
  void StopAlign();
  // Within the side walls and not fallen below the ground.
  bool OnField() const;
  // The runner has left the field after all: the attempt ends as a tackle does, without a
  // heart lost.
  void Fell();

  // Contacts and power-ups (GamePlayerContacts.cpp).
  // Shielded, in a fire rush or invulnerable after a restore or a hit.
  bool IsProtected() const { return hasShield || fireRush || isRestored; }
  // An obstacle touched after it was broken (or not); break_id -1 is an unbreakable one.
  void BlockContact(int break_id);
  void PlayerDamage(bool autoGoReset);
  void GoSlowMo();
  void PlayerKick();
  void NearMiss() override;
  void StartFireRush();
  void StopFireRush();
  void PickShield(Transform* shield) override;
  void DropShield();
  void PickFly(Transform* fly, float fly_time, float jump_power) override;
  void DropFly();
  void ShowProtection();
  void HideProtection();
  // The run is over (the run logic's GameFinish). After a touchdown the runner slows to a stop
  // in the lane's middle, then throws.
  void Finish();
  void ThrowBall();

  // Restore point and invulnerability (GamePlayerSkin.cpp).
  void SetRestorePosition(const Vec3& position);
  void ActivateRestore();

  // Models (GamePlayerSkin.cpp). -1 stands for the player's current skin.
  void InsertPlayer(int bodyID, int ballID, bool isBodyLocked, bool isBallLocked);
  void NewPlayerSkin();
  void NewPlayerBall();
  void ActiveRagdoll(bool value);

  // For animation events and scene bindings.
  void StartJump();
  void BackJump();
  void RevertSpeed();
  void CheckpointJump();
  void PlayerPush();

  // Read-only views other parts use.
  bool IsRun() const { return isRun; }
  // On its way and past z along the run. A launched runner flies over the zones of the lines it
  // passes, so a line counts also when the runner is found past it.
  bool RunsPast(float z) const;
  Transform* PlayerTransform() const { return thisTransform; }
  const Vec3& PlayerPosition() const override { return currentPosition; }
  float PlayerBackPosition() const override { return backPosition; }
  float PlayerEnemyFollowPosition() const override { return enemyFollowPosition; }
  const Vec3& TargetPosition() const override { return currentTarget; }
  float PlayerOffset() const { return lerp_offset; }
  float PlayerSpeed() const { return currentSpeed; }
  // The camera's target point; kept in camFollowPosition.
  const Vec3& FollowPosition();

  EZ_OPS(GamePlayer, EZ_OP(StartJump), EZ_OP(BackJump), EZ_OP(RevertSpeed), EZ_OP(CheckpointJump),
         EZ_OP(PlayerPush), EZ_OP(StopAlign), EZ_OP(PreparePlayer), EZ_OP(Begin), EZ_OP(GoSlowMo),
         EZ_OP(DropShield), EZ_OP(DropFly), EZ_OP(StopFireRush))

 private:
  void SyncVars();
  void UpdateOffset();
  void UpdateAlign();
  void UpdateRotation();
  void UpdatePushJump();
  void UpdateSpeedRevert();
  void UpdateJump();
  void UpdateFootSnd();
  void UpdateRestoreSkin();
  void UpdateFireRush();
  void UpdateProgress();
  // Towards speed 0 after a touchdown; at 0 the pose freezes and the ball is thrown.
  void UpdateFinished();
  void CountTouchdownOverTrigger();
  void ResetJumpTriggers();
  // Puts a carried item in the left hand, or back under the squad root.
  void HoldItem(Transform& item, const Vec3& position, const Vec3& euler);
  void ReleaseItem(Transform& item);
  // The body model's root at the runner's origin, turned as the runner is.
  void ResetModelRoot();
  // Body and runner turned to world forward, the body model's root reset.
  void FaceForward();
  // Hides the carried ball and puts the physical one at rest in the right hand.
  void LetGoOfBall();
  // The carried ball's material as it is drawn now.
  std::shared_ptr<Material> CarriedBallMaterial() const;

  // 65 during a fire rush, else 50.
  float RunSpeed() const;
  bool GroundBelow();
  void SetBodyMaterials(const std::shared_ptr<Material>& body, const std::shared_ptr<Material>& ball);
};
