// The screens the run's controls lead to, and leaving with a fade.
#pragma once

namespace marelle {

constexpr int screen_menu = 2;
constexpr int screen_challenge_1 = 3;

// Covers the screen with the chalk-stroke fade, then goes to the screen of this number.
void leave_with_fade(int screen);

}  // namespace marelle
