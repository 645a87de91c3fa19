// One-finger steering. Every frame the horizontal position of the pointer is turned into a
// steering value that follows the finger's speed (a reference point trails the finger by half
// the gap each frame) and is handed to whatever is steered: the runner while it runs, the ball
// after the finish. While the touchdown's timing bar is up, a touch that starts stops the bar
// instead.
//
// The steering state is static (one finger, one value for the whole game); it is reset when a
// manager initialises, so each world starts from zero. States: steering (update on), paused
// (update off, PauseActivate scheduled) and stopped (update off, nothing scheduled).
#pragma once

#include "engine/Component.h"

class ControlManager : public Component {
 public:
  static ControlManager* Instance;

  static float fingerCurPos;   // pixels, read this frame
  static float fingerDownPos;  // pixels, the reference that trails the finger
  static float deltaPos;       // within +-StaticValues::ControlSpeed; kept while the pointer is up
  static float sens;           // steering units per pixel; 0 until PrepareSensetive
  static float sens_init;      // speed / screen density, on initialisation and every run

  // Screens that report no density count as this many dots per inch.
  static constexpr float FallbackDpi = 160.f;

  // The frame rate the trailing's half-way step is tuned for.
  static constexpr float ReferenceRate = 60.f;

  float speed = 600.f;

  void Awake() override;
  void Update() override;

  // sens = sens_init (of the screen's density now) x the player's sensitivity setting; once
  // per run.
  void PrepareSensetive();
  // Steering off, pending operations cancelled, PauseActivate after pauseTime of scaled time.
  void PauseInput(float pauseTime);
  // Re-bases on a finger already down, then steering and the runner's update on.
  void PauseActivate();
  // Steering off with nothing scheduled: it does not come back by itself.
  void StopInput();
  void UpdateInput();
  // Steering does not depend on the screen's shape; kept for the camera's call.
  void UpdateScreenSensetive(bool isTab);
  // The next frame's steering value starts from zero.
  void CenterControlOffset();

  EZ_OPS(ControlManager, EZ_OP(PauseActivate), EZ_OP(StopInput), EZ_OP(CenterControlOffset))

 private:
  void MeasureScreen();
};
