// What the runner and the parts around it tell the run's logic and screens, which sit above
// them. Raised at the point the runner does it; the listeners run in their order at once.
#pragma once

// A heart lost to a hit: answers the hearts left (0 without the run's logic).
struct HeartLost {
  int heart_count = 0;
};

// A checkpoint line passed: answers the lines passed in the run.
struct CheckpointPassed {
  int checkpoints = 0;
};

// The runner moved on: the progress bar follows.
struct RunProgress {};

// The words over the run: a near miss, or the power line stopped in its best band.
struct NearMissShown {};
struct PerfectShown {};

// A fire point earned by a near miss (fires: the points held now).
struct FireCollected {
  int fires;
};
// The fire-point icons painted for fireTarget points.
struct FirePointsShown {
  int fireTarget;
};
// The fire rush begins (on) or ends: its bar and camera come and go.
struct FireRushShown {
  bool on;
};

// The tap hint over the power line comes (show) or goes.
struct TapHintShown {
  bool show;
};
// The start's help comes (show, with its message or not) or goes.
struct HelpShown {
  bool show;
  bool message = false;
};

// The thrown ball came to rest: the results follow.
struct BallLanded {};
