// What one tab of the page kept lately, so that a copy another tab made
// before this tab's save had reached it does not take that save away.
//
// Two tabs share one copy of the progress in the browser's storage, and each
// lays its changes over the copy as it last saw it. In a browser where tabs
// are processes of their own, a tab sees another's save only some
// milliseconds later: a save it makes in between is laid over a copy without
// the other's keys, and replaces the copy that had them. The tab whose keys
// were lost can tell, for the keys it kept lately: the newer copy shows them
// at the value they had before its save. It lays them again; a copy that
// shows its value (the other tab has seen it) or another value (the other
// tab's own newer choice) ends the watch, and so does the time a copy takes
// to go from one tab to the other and back, long past.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "platform/files/ini_document.h"

namespace plat {

class recent_keeps {
public:
    // Far longer than a copy takes between two tabs (milliseconds, some tens
    // on a loaded machine), and shorter than a player takes to go to the
    // other tab and choose again there the value this one changed.
    static constexpr double watch_ms = 3000;

    // This tab kept `now` in the place of `before` (the copy as it knew it),
    // at `at_ms`: each key whose value changed is watched from then.
    void kept(const ini_document& before, const ini_document& now, double at_ms);
    // Another tab's copy came at `at_ms`: the watched keys that it shows at a
    // value they had before this tab kept them (absent included), with the
    // values to lay over it again. Those are watched on; the others it shows
    // are no longer.
    std::vector<ini_change> stale_in(const ini_document& copy, double at_ms);
    bool empty() const { return watched_.empty(); }

private:
    struct watched_key {
        std::string section, key, value;
        // The values the key had before, in the copies this tab replaced
        // while it was watched.
        std::vector<std::optional<std::string>> earlier;
        double until_ms = 0;
    };
    void forget_old(double at_ms);
    std::vector<watched_key> watched_;
};

}  // namespace plat
