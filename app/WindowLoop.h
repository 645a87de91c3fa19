// The window's frame loop over a started world: real frame times, the pointer from the mouse
// or a touch through the publisher overlay, Esc as the back key, pause while the window has
// no focus, drawing, and pacing to the game's frame rate.
#pragma once

class ReplayPlayer;
class Renderer;
class Window;
class WindowOverlay;
class World;
struct WindowFrame;

// The world's screen: the picture's size and the display's density.
void ApplyWindowScreen(World& world, const Window& window, const WindowFrame& frame);
// Runs until the world asks to quit, the window closes or, when seconds is positive, that
// many wall-clock seconds pass. Returns the frames drawn. With a replay, its frames take the
// place of the real frame times, the screen and the pointer, and the loop ends with them.
long RunWindowLoop(Window& window, Renderer& renderer, WindowOverlay& overlay, World& world, double seconds,
                   ReplayPlayer* replay = nullptr);
