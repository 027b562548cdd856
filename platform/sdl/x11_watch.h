// On X11, the desktop may destroy the game's window or drop the display
// without asking the game first. Xlib's default answer to either is to print
// an error and exit with status 1; these handlers turn both into the game's
// ordinary end.
#pragma once
#include <functional>

struct SDL_Window;

namespace plat::x11 {

// Watches the window (no-op where the window is not on X11). on_lost runs when
// the display connection is gone: it must end the game, which then exits 0.
void watch(SDL_Window* w, std::function<void()> on_lost);
// True once the watched window was destroyed from outside.
bool window_gone();
// Asks the display whether the watched window is still there (true where
// nothing is watched); false once it was destroyed from outside.
bool window_alive();
// Waits until the display has answered every request so far, so that errors
// about the watched window reach these handlers before SDL puts its own back.
void sync();
// Puts Xlib's own handlers back (after the window and the video are closed).
void unwatch();

}  // namespace plat::x11
