// What the wallet tells the parts above it: the sound of an amount and the counter to show.
#pragma once

enum class WalletCurrency { Coins, Gems };

// An amount earned (sound 0) or spent (sound 1).
struct WalletSound {
  WalletCurrency currency;
  int sound;
};

// The counter's running value while it counts up or down; the true balance once it is done.
struct WalletCount {
  WalletCurrency currency;
  bool done;
  int value;
};
