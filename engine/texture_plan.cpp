#include "engine/texture_plan.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "engine/draw_backend.h"
#include "engine/fonts.h"
#include "engine/renderer.h"
#include "engine/sprites.h"

namespace eng {

namespace {

// "game:mode=child" -> "game" and its tags; false when a tag is not slot=value.
bool split(const std::string& word, std::string& screen, texture_plan::tags& out) {
    std::size_t at = word.find(':');
    screen = word.substr(0, at);
    while (at != std::string::npos) {
        const std::size_t next = word.find(':', at + 1);
        const std::string tag = word.substr(at + 1, next == std::string::npos ? std::string::npos : next - at - 1);
        const std::size_t eq = tag.find('=');
        if (eq == std::string::npos || eq == 0 || eq + 1 == tag.size()) return false;
        out.emplace_back(tag.substr(0, eq), tag.substr(eq + 1));
        at = next;
    }
    return !screen.empty();
}

const std::string* value_of(const texture_plan::tags& set, const std::string& slot) {
    for (const auto& t : set)
        if (t.first == slot) return &t.second;
    return nullptr;
}

void sort_unique(std::vector<int>& v) {
    std::sort(v.begin(), v.end());
    v.erase(std::unique(v.begin(), v.end()), v.end());
}

}  // namespace

std::string texture_plan::load(const std::string& path, const sprite_registry& sprites, const font_registry& fonts) {
    const renderer* draw = draw_;
    *this = texture_plan{*draw};
    std::ifstream in(path);
    if (!in) return {};
    std::string text;
    int number = 0;
    while (std::getline(in, text)) {
        ++number;
        if (text.empty() || text[0] == '#') continue;
        std::istringstream ls(text);
        std::string a, b, c, extra;
        ls >> a >> b >> c >> extra;
        const std::string where = path + ":" + std::to_string(number) + ": ";
        if (a == "then") {
            change t;
            t.from = b;
            if (b.empty() || c.empty() || !extra.empty() || !split(c, t.to, t.changed))
                return where + "expected: then SCREEN SCREEN[:SLOT=VALUE]...";
            then_.push_back(std::move(t));
            continue;
        }
        line l;
        if (a == "early") {
            l.early = true;
            a = b;
            b = c;
            c = extra;
        }
        if (a.empty() || b.empty() || !c.empty() || !split(a, l.screen, l.only))
            return where + "expected: [early] SCREEN[:SLOT=VALUE]... IMAGE";
        if (const int s = sprites.find(b); s >= 0) l.texture = sprites.get(s).texture;
        else if (const int f = fonts.find(b); f >= 0) l.texture = fonts.get(f).texture;
        else return where + "no such image: " + b;
        if (l.texture >= 0) lines_.push_back(std::move(l));
    }
    active_ = true;
    return {};
}

void texture_plan::own(const std::string& screen, const tags& set, bool early, std::vector<int>& out) const {
    early = early && std::any_of(lines_.begin(), lines_.end(), [&](const line& l) { return l.early && l.screen == screen; });
    for (const auto& l : lines_) {
        if (l.screen != screen || l.early != early) continue;
        bool holds = true;
        for (const auto& t : l.only) {
            const std::string* v = value_of(set, t.first);
            holds = holds && v && *v == t.second;
        }
        if (holds) out.push_back(l.texture);
    }
}

std::vector<int> texture_plan::needs(const std::string& screen) const {
    std::vector<int> out;
    own(screen, tags_, false, out);
    for (const auto& t : then_) {
        if (t.from != screen) continue;
        // Under the tags the change sets (a level chosen on the map is a challenge run).
        tags set = tags_;
        for (const auto& c : t.changed) {
            auto it = std::find_if(set.begin(), set.end(), [&](const auto& s) { return s.first == c.first; });
            if (it == set.end()) set.push_back(c);
            else it->second = c.second;
        }
        own(t.to, set, true, out);
    }
    sort_unique(out);
    return out;
}

void texture_plan::set_tag(const std::string& slot, const std::string& value) {
    auto it = std::find_if(tags_.begin(), tags_.end(), [&](const auto& t) { return t.first == slot; });
    if (it != tags_.end() && it->second == value) return;
    if (it == tags_.end()) tags_.emplace_back(slot, value);
    else it->second = value;
    apply();
}

void texture_plan::coming(const std::string& screen) {
    if (screen == coming_) return;
    coming_ = screen;
    apply();
}

void texture_plan::opened(const std::string& screen) {
    if (open_ != screen) at_once_ = coming_ != screen && !open_.empty();
    if (coming_ != screen && !open_.empty() && open_ != screen) {
        change c{open_, screen, tags_};
        if (std::find(direct_.begin(), direct_.end(), c) == direct_.end()) direct_.push_back(std::move(c));
    }
    open_ = screen;
    coming_.clear();
    apply();
}

void texture_plan::apply() {
    if (!active_) return;
    // While a transition leads away, the two screens' own images: not what
    // either would open at once (the one left opens nothing more, the
    // coming one's come once it is open).
    std::vector<int> want;
    if (coming_.empty()) {
        want = needs(open_);
    } else {
        own(open_, tags_, false, want);
        own(coming_, tags_, false, want);
        sort_unique(want);
    }
    if (want == held_) return;
    held_ = std::move(want);
    if (draw_backend* b = draw_->backend()) b->hold_textures(held_);
}

}  // namespace eng
