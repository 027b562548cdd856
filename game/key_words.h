// A key as the player reads it: the label the platform gives it in the
// player's keyboard layout ("A", "Space", "Left Shift"), with the keys that
// have a name rather than a character written in the player's language
// ("Espace", "空格"). The letters, figures and signs stay as the keyboard
// shows them.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "game/words.h"

namespace marelle {

// The words for a platform's label in language l.
std::string key_words(std::string_view label, langue_kind l);

// The words for a key code, by the platform's label in the player's layout.
std::string key_words(int code, langue_kind l);

// The labels that have words of their own (the keypad's keys aside).
std::vector<std::string_view> named_key_labels();

}  // namespace marelle
