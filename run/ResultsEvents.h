// The results' way on, told to the menus above them. An offer answers whether it was shown
// (then it calls the results back as it closes).
#pragma once

// The reward gift after a won level.
struct RewardGiftOffered {
  bool shown = false;
};
// The bonus chest game, for the keys held.
struct BonusGameOffered {
  bool shown = false;
};
// The run's sequence is done: the menu comes back.
struct BackToMenu {};
