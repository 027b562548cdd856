// Reading a replay file (see run/replay.h for what it holds). A replay may come
// from anywhere, so every line is checked: a truncated, garbled or hostile file
// is refused with a message naming the line, and nothing in it names a file.
#pragma once
#include <optional>
#include <string>

#include "run/replay.h"

namespace marelle::app {

// The longest file --replay reads.
constexpr std::size_t max_replay_bytes = 16u << 20;
// A recording stops in time for its file to stay readable (its last lines
// are a few kilobytes at most).
static_assert(replay_keeper::recording_bound + (1u << 20) <= max_replay_bytes);

// Parses the whole text of a replay; on a fault returns a message naming the
// line ("line N: ...").
std::optional<std::string> parse_replay(const std::string& text, replay_run& out);

}  // namespace marelle::app
