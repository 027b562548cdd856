// A keyboard layout as a page learns it, one key at a time: a browser with
// no layout map tells a key's label only once the player has typed it.
#pragma once
#include <map>
#include <string>

#include "engine/keys.h"

struct learnt_layout {
    explicit learnt_layout(eng::keys& k) : keys(k) {
        k.layout_label = [this](int code) {
            const auto it = labels.find(code);
            return it == labels.end() ? std::string() : it->second;
        };
    }
    // The page learns the label of the key at this place, as the platform tells it.
    void learn(int code, const char* label) {
        labels[code] = label;
        keys.layout_changed();
    }
    eng::keys& keys;
    std::map<int, std::string> labels;
};
