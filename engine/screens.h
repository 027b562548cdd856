// The table of screens and the requests that move between them; every request
// is applied at the end of the frame in which it was made.
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace eng {

class world;
class trace;
struct key_map;

struct screen_def {
    int number = 0;  // order for next/previous; -1: reached by name only
    std::string name;
    std::function<void()> layout;    // creates the screen's placed entities, in order
    std::function<void()> creation;  // the screen's creation step, after its layout
    const key_map* keys = nullptr;    // what the keyboard does on it
};

class screens {
public:
    void add(screen_def s) { table_.push_back(std::move(s)); }
    const screen_def* find(const std::string& name) const;
    const screen_def* find(int number) const;
    const std::vector<screen_def>& table() const { return table_; }

    // Requests. Each returns false when no such screen exists (nothing requested).
    bool go_to(const std::string& name);
    bool go_to(int number);
    bool next();
    bool previous();
    void restart();
    void end_game() { end_ = true; }

    bool ended() const { return end_; }
    bool pending() const { return pending_.has_value(); }
    const std::string& current() const { return current_; }
    int current_number() const;
    // The key map of the screen now open (null: none).
    const key_map* current_keys() const { return current_keys_; }

    // Applies a pending request: discards the world, lays out and creates the
    // new screen. Returns true when the screen changed.
    bool apply(world& w, trace& tr);
    // Told of each screen opening (or opened again), before its layout.
    std::function<void(const std::string& name)> on_open;

private:
    std::vector<screen_def> table_;
    std::optional<std::string> pending_;
    std::string current_;
    const key_map* current_keys_ = nullptr;
    bool end_ = false;
};

}  // namespace eng
