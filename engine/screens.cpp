/*
 * Changes screens in two steps: a request only stores a name in pending_, so a later one in the
 * same frame replaces it, and apply() then clears the world and builds the screen.
 */
#include "engine/screens.h"

#include "engine/trace.h"
#include "engine/world.h"

namespace eng {

const screen_def* screens::find(const std::string& name) const {
    for (const auto& s : table_)
        if (s.name == name) return &s;
    return nullptr;
}

const screen_def* screens::find(int number) const {
    if (number < 0) return nullptr;
    for (const auto& s : table_)
        if (s.number == number) return &s;
    return nullptr;
}

int screens::current_number() const {
    const screen_def* s = find(current_);
    return s ? s->number : -1;
}

bool screens::go_to(const std::string& name) {
    if (!find(name)) return false;
    pending_ = name;
    return true;
}

bool screens::go_to(int number) {
    const screen_def* s = find(number);
    if (!s) return false;
    pending_ = s->name;
    return true;
}

bool screens::next() {
    int n = current_number();
    // Without the n >= 0 check, a screen numbered -1, or no screen at all, would move on to screen
    // 0.
    return n >= 0 && go_to(n + 1);
}

bool screens::previous() {
    int n = current_number();
    return n >= 0 && go_to(n - 1);
}

void screens::restart() {
    if (!current_.empty()) pending_ = current_;
}

bool screens::apply(world& w, trace& tr) {
    if (!pending_) return false;
    std::string name = *pending_;
    // Emptied before the callbacks run, so a request made by layout or creation is kept for the
    // next apply().
    pending_.reset();
    const screen_def* s = find(name);
    if (!s) return false;
    w.clear();
    current_ = name;
    current_keys_ = s->keys;
    tr.emit("screen", {{"name", name}});
    if (on_open) on_open(name);
    if (s->layout) s->layout();
    if (s->creation) s->creation();
    return true;
}

}  // namespace eng
