// The state of one run, from the tap on Play to the end in the finish zone or on the ground:
// hearts left and lost, coins, knock-downs, checkpoints and the outcome. Starts the run (the
// counters, the camera, the controls, the runner), keeps the heart, key and fire-point icons
// of the IngameHUD screen painted, and ends the run.
//
// Icon painting: icon i of a list gets color_items[0] (filled) when i is below the count, else
// color_items[1] (empty). The key slots' pictures are painted too (color_keys: [0] a held key,
// [1] an empty slot), so an empty slot never shows a key in the held key's gold.
#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"

class GameObject;
class Image;

class IngameLogic : public Component {
 public:
  static IngameLogic* Instance;

  bool FinishResult = false;
  // From BeginIngame until GameFinish: a run under way is not begun again.
  bool isRunning = false;
  int coins_count = 0;
  int kicks_count = 0;
  int heart_count = 0;
  int hit_count = 0;
  int checkpoints = 0;
  // Shields, balloons and jump pads taken in this run.
  int shields_count = 0;
  int flies_count = 0;
  int jumps_count = 0;
  std::vector<Image*> img_hearts;
  std::vector<Image*> img_keys;
  std::vector<Image*> img_fire_points;
  std::vector<Vec4> color_items{Vec4(1.f), Vec4(1.f, 1.f, 1.f, 0.3f)};
  std::vector<Image*> img_key_icons;
  std::vector<Vec4> color_keys{Vec4(1.f), Vec4(1.f, 1.f, 1.f, 0.3f)};
  GameObject* obj_health = nullptr;
  GameObject* obj_fires = nullptr;

  void Awake() override;

  void BeginIngame();
  void Show();
  void Go();
  void CheckpointPass();
  void GameFinish(bool result);
  void DeductHeart();
  void UpdateHealth();
  void UpdateKeys();
  void UpdateFirePoints(int fireTarget);
  void IngameStatVisibility(bool value);

  EZ_OPS(IngameLogic, EZ_OP(BeginIngame), EZ_OP(Show), EZ_OP(Go), EZ_OP(CheckpointPass), EZ_OP(DeductHeart))

 private:
  static void Paint(const std::vector<Image*>& icons, int count, const std::vector<Vec4>& colors);
};
