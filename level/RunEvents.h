// What the level's pieces and the runner tell the run's logic, which counts the run, paints its
// icons and ends it. Raised during a run; without the run's logic nothing answers and the
// answer fields keep their zeros.
#pragma once

// One more of a run's counts: a coin, a defender knocked down, a shield, a balloon or a jump
// pad taken. Answers the new count.
struct RunCount {
  enum Kind { Coins, Kicks, Shields, Flies, Jumps } kind;
  int count = 0;
};

// A key taken while a slot was free: its icon flies to the slot.
struct KeyTaken {};

// The run is over: result true in the finish zone, false tackled or fallen.
struct RunEnds {
  bool result;
};

// The run as it stands, answered by the run's logic.
struct RunState {
  int heart_count = 0;
  int checkpoints = 0;
  bool FinishResult = false;
};
