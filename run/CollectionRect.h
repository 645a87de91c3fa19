// One flying icon of the in-run display: it swells at its home (where every flight starts) for
// timerScale seconds, glides to its slot while shrinking back until timerOff, then vanishes and
// lights the slot: the key icons (type 1) or the fire points, up to targetIcon. A new flight
// restarts the icon from home, whether or not the previous one has ended.
#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

class UIRect;

class CollectionRect : public Component {
 public:
  static constexpr float timerScale = 0.5f;
  static constexpr float timerOff = 1.25f;
  static constexpr int TypeKey = 1;

  UIRect* rect = nullptr;
  // Home within its screen: a world position taken while the screen is hidden (scaled to
  // nothing) would be the screen's centre, not the icon's place.
  Vec3 initPos{0.f};
  Vec3 targetPos{0.f};
  Vec3 scaleTarget{1.f};
  bool move = false;
  bool growUp = false;
  bool firstGo = true;
  float timer = 0.f;
  int targetIcon = 0;
  int type = 0;

  // Hidden (scale 0) until its first flight.
  void Awake() override;
  void Update() override;

  // targetPos in UI pixels (the slot's world position).
  void RunCollection(const Vec3& targetPos, int targetFire);
  // Ends a flight in progress without lighting its slot.
  void StopCollection();
};
