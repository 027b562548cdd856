// The keys a tab kept lately, and the copies of another tab made without them.
#include "platform/files/recent_keeps.h"

#include <algorithm>

namespace plat {

namespace {

std::optional<std::string> value_in(const ini_document& d, const std::string& section, const std::string& key) {
    if (const std::string* v = d.find(section, key)) return *v;
    return std::nullopt;
}

}  // namespace

void recent_keeps::forget_old(double at_ms) {
    std::erase_if(watched_, [&](const watched_key& w) { return at_ms > w.until_ms; });
}

void recent_keeps::kept(const ini_document& before, const ini_document& now, double at_ms) {
    forget_old(at_ms);
    now.each([&](const std::string& section, const std::string& key, const std::string& value) {
        const std::optional<std::string> was = value_in(before, section, key);
        if (was == value) return;
        auto w = std::find_if(watched_.begin(), watched_.end(),
                              [&](const watched_key& k) { return k.section == section && k.key == key; });
        // Every value the key had in a copy this tab replaced while watched
        // stays an earlier one: the other tab may have seen any of them last.
        auto earlier = [&](const std::optional<std::string>& v) {
            if (v != value && std::find(w->earlier.begin(), w->earlier.end(), v) == w->earlier.end())
                w->earlier.push_back(v);
        };
        if (w == watched_.end()) {
            w = watched_.insert(watched_.end(), {section, key, value, {}, 0});
        } else {
            std::erase(w->earlier, std::optional<std::string>(value));
            earlier(w->value);
            w->value = value;
        }
        earlier(was);
        w->until_ms = at_ms + watch_ms;
    });
}

std::vector<ini_change> recent_keeps::stale_in(const ini_document& copy, double at_ms) {
    forget_old(at_ms);
    std::vector<ini_change> again;
    std::erase_if(watched_, [&](const watched_key& w) {
        const std::optional<std::string> there = value_in(copy, w.section, w.key);
        if (std::find(w.earlier.begin(), w.earlier.end(), there) == w.earlier.end()) return true;
        again.push_back({w.section, w.key, w.value, eng::keep::newest});
        return false;
    });
    return again;
}

}  // namespace plat
