// Touch scripts: JSON lines {"frame":F,"touch":[[finger,x,y],...]}. From frame
// F on exactly the listed fingers are down at those positions (playfield
// units), the others up. A line may instead, or also, carry "focus": false
// when the phone takes the game away (a call, the app sent to the
// background) and "focus": true when it comes back. A touch line may also
// list "lift":[[finger,x,y],...]: those fingers lifted in that frame at those
// places, before the "touch" list applies.
#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/fingers.h"

namespace marelle::app {

using touch_set = std::vector<eng::scripted_touch>;

// What one line asks of its frame.
struct script_line {
    std::optional<touch_set> touch;  // none: the fingers stay as they are
    std::vector<bool> focus;         // the focus changes, in the order of the lines
};

struct input_script {
    std::map<long, script_line> at_frame;
};

// Reads a script; on a malformed line returns a message naming it.
std::optional<std::string> load_input_script(const std::string& path, input_script& out);
// One line of the interactive mode: {"touch":[[finger,x,y],...]}, with an
// optional "focus" beside it or instead of it.
std::optional<std::string> parse_input_line(const std::string& line, script_line& out);
// The same for a line that must carry touches.
std::optional<std::string> parse_touch_line(const std::string& line, touch_set& out);

}  // namespace marelle::app
