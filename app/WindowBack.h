// What Esc does in the window, as a phone's back key would: on the topmost shown screen that
// has a "Back" or a "Close" button (the object "Content/Back" or "Content/Close" below the
// screen), press it; else on the main menu, quit; else (during a run, on screens with no way
// back) nothing. With no screen registry (a world without the game's screens) Esc quits.
#pragma once

namespace WindowBack {
// Acts on the screens of the world whose UIManager is registered; true when the game should
// quit.
bool Press();
}  // namespace WindowBack
