// Touch scripts: JSON lines {"frame":F,"touch":[[finger,x,y],...]}. From frame
// F on exactly the listed fingers are down at those positions (points of the
// shown view, in units from its top-left corner), the others up. A line may
// instead, or also, carry "focus": false
// when the phone takes the game away (a call, the app sent to the
// background) and "focus": true when it comes back. A touch line may also
// list "lift":[[finger,x,y],...]: those fingers lifted in that frame at those
// places, before the "touch" list applies. A line may carry "keys":[...]: the
// keys held from that frame on, by SDL's scancode names ("S", "Space",
// "Escape"...), exactly as "touch" gives the fingers; the fingers the keys
// make are the game's, and "touch" sets the others.
#pragma once
#include <istream>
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
    std::optional<std::vector<int>> keys;  // none: the keys stay as they are
};

struct input_script {
    std::map<long, script_line> at_frame;
};

// The longest line a script or the interactive mode takes, in bytes.
constexpr std::size_t max_line_bytes = 64 * 1024;

// Reads one line of at most max_line_bytes (its end of line removed). False at
// the end of the input; `too_long` says the line was refused instead.
bool read_line(std::istream& in, std::string& line, bool& too_long);

// Reads a script; on a malformed line returns a message naming it.
std::optional<std::string> load_input_script(const std::string& path, input_script& out);
// The same from a stream; `name` names it in messages.
std::optional<std::string> parse_input_script(std::istream& in, const std::string& name, input_script& out);
// One line of the interactive mode: {"touch":[[finger,x,y],...]}, with an
// optional "focus" and "keys" beside it or instead of it.
std::optional<std::string> parse_input_line(const std::string& line, script_line& out);
// The same for a line that must carry touches.
std::optional<std::string> parse_touch_line(const std::string& line, touch_set& out);

}  // namespace marelle::app
