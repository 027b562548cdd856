/*
 * Turns a text table of screens and images into the sorted list of texture ids the draw backend
 * should hold. load gives each name a number and gathers the lines into groups_ and then_. After
 * that, set_tag, set_choices, coming and opened each record their change and end in apply, which
 * works the list out again through needs and own and calls the backend only when something
 * differs. Until load has read a table to its end, apply does nothing.
 */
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
    // With "game:mode=child", at is 4, next is npos and the tag is "mode=child", cut at its first
    // '='. A word without a colon is all screen. On false, out may already hold the tags before
    // the bad one.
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

void sort_unique(std::vector<int>& v) {
    std::sort(v.begin(), v.end());
    v.erase(std::unique(v.begin(), v.end()), v.end());
}

}  // namespace

std::string texture_plan::load(const std::string& path, const sprite_registry& sprites, const font_registry& fonts) {
    // Only the renderer outlives the reset below. Tags, choices and the open screen set earlier
    // are dropped, so load has to come before them.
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
        // Four words are enough to catch a surplus one: a "then" or "early" line uses three and a
        // plain line two.
        ls >> a >> b >> c >> extra;
        const std::string where = path + ":" + std::to_string(number) + ": ";
        std::string screen;
        tags only;
        auto numbers = [&](const tags& named) {
            std::vector<std::pair<int, int>> out;
            for (const auto& t : named) out.emplace_back(numbered(t.first), numbered(t.second));
            return out;
        };
        if (a == "then") {
            if (b.empty() || c.empty() || !extra.empty() || !split(c, screen, only))
                return where + "expected: then SCREEN SCREEN[:SLOT=VALUE]...";
            then_.push_back({numbered(b), numbered(screen), numbers(only)});
            continue;
        }
        bool early = false;
        if (a == "early") {
            early = true;
            a = b;
            b = c;
            c = extra;
        }
        if (a.empty() || b.empty() || !c.empty() || !split(a, screen, only))
            return where + "expected: [early] SCREEN[:SLOT=VALUE]... IMAGE";
        int texture = -1;
        // A name that is both a sprite and a font means the sprite.
        if (const int s = sprites.find(b); s >= 0) texture = sprites.get(s).texture;
        else if (const int f = fonts.find(b); f >= 0) texture = fonts.get(f).texture;
        else return where + "no such image: " + b;
        if (texture < 0) continue;
        group g{numbered(screen), early, numbers(only), {}};
        // Tags are compared in the order written, so "a=1:b=2" and "b=2:a=1" make two groups. Both
        // hold at the same time, and the doubles this may give are removed by sort_unique later.
        auto it = std::find_if(groups_.begin(), groups_.end(), [&](const group& o) {
            return o.screen == g.screen && o.early == g.early && o.only == g.only;
        });
        if (it == groups_.end()) it = groups_.insert(groups_.end(), std::move(g));
        it->textures.push_back(texture);
    }
    // Sized once all names are numbered, because a slot's number is its index here. Screens, slots
    // and values share that numbering, and -1 equals no value a line asks for.
    values_.assign(names_.size(), -1);
    active_ = true;
    return {};
}

int texture_plan::number_of(const std::string& name) const {
    const auto it = std::find(names_.begin(), names_.end(), name);
    return it == names_.end() ? -1 : static_cast<int>(it - names_.begin());
}

int texture_plan::numbered(const std::string& name) {
    const int n = number_of(name);
    if (n >= 0) return n;
    names_.push_back(name);
    return static_cast<int>(names_.size()) - 1;
}

void texture_plan::own(int screen, const values& set, bool early, std::vector<int>& out) const {
    if (screen < 0) return;
    // The fallback to the plain lines looks at the screen alone, not at tags: if it has early
    // lines but none holds under set, nothing is added. Without early, the early lines are passed
    // over, so the plain lines must name those images too.
    early = early && std::any_of(groups_.begin(), groups_.end(), [&](const group& g) { return g.early && g.screen == screen; });
    for (const auto& g : groups_) {
        if (g.screen != screen || g.early != early) continue;
        bool holds = true;
        for (const auto& [slot, value] : g.only) holds = holds && set[static_cast<std::size_t>(slot)] == value;
        if (holds) out.insert(out.end(), g.textures.begin(), g.textures.end());
    }
}

std::vector<int> texture_plan::needs(const std::string& screen) const { return needs(number_of(screen)); }

std::vector<int> texture_plan::needs(int screen) const {
    std::vector<int> out;
    own(screen, values_, false, out);
    for (const auto& t : then_) {
        if (t.from != screen || !possible(t)) continue;
        // Under the tags the change sets (a level chosen on the map is a challenge run).
        values set = values_;
        // Only the copy changes, so the open screen's own lines above were still chosen by the
        // tags really set.
        for (const auto& [slot, value] : t.changed) set[static_cast<std::size_t>(slot)] = value;
        own(t.to, set, true, out);
    }
    sort_unique(out);
    return out;
}

// A slot without an entry in choices_ rules nothing out. With the choices 3 and 5 for a slot, a
// line setting it to 4 is dropped; with an empty list, every line setting that slot is.
bool texture_plan::possible(const then_line& t) const {
    for (const auto& [slot, value] : t.changed)
        for (const auto& [chosen, values] : choices_)
            if (chosen == slot && !std::binary_search(values.begin(), values.end(), value)) return false;
    return true;
}

void texture_plan::set_choices(const std::string& slot, const std::vector<std::string>& values) {
    const int n = number_of(slot);
    if (n < 0) return;  // no line sets it
    std::vector<int> numbers;
    for (const auto& v : values)
        if (const int k = number_of(v); k >= 0) numbers.push_back(k);
    // Sorted for the binary search in possible, and so that the same choices in another order
    // count as unchanged.
    sort_unique(numbers);
    auto it = std::find_if(choices_.begin(), choices_.end(), [&](const auto& c) { return c.first == n; });
    if (it != choices_.end() && it->second == numbers) return;
    if (it == choices_.end()) choices_.emplace_back(n, std::move(numbers));
    else it->second = std::move(numbers);
    apply();
}

void texture_plan::set_tag(const std::string& slot, const std::string& value) {
    auto it = std::find_if(tags_.begin(), tags_.end(), [&](const auto& t) { return t.first == slot; });
    if (it != tags_.end() && it->second == value) return;
    if (it == tags_.end()) tags_.emplace_back(slot, value);
    else it->second = value;
    // The text stays in tags_ even when the table does not name the slot, since opened records it.
    // A value the table does not name becomes -1 and matches no line.
    if (const int n = number_of(slot); n >= 0) values_[static_cast<std::size_t>(n)] = number_of(value);
    apply();
}

void texture_plan::coming(const std::string& screen, bool covered) {
    if (screen == coming_ && covered == covered_) return;
    coming_ = screen;
    covered_ = covered;
    apply();
}

void texture_plan::opened(const std::string& screen) {
    // Must run before open_ and coming_ are overwritten. With "map" open and nothing announced,
    // opened("game") sets at_once_ and records the change with its tags, once. After
    // coming("game"), or for the very first screen, neither happens; opening the same screen again
    // leaves at_once_ alone.
    if (open_ != screen) at_once_ = coming_ != screen && !open_.empty();
    if (coming_ != screen && !open_.empty() && open_ != screen) {
        change c{open_, screen, tags_};
        if (std::find(direct_.begin(), direct_.end(), c) == direct_.end()) direct_.push_back(std::move(c));
    }
    open_ = screen;
    coming_.clear();
    covered_ = false;
    apply();
}

void texture_plan::apply() {
    if (!active_) return;
    // While a transition leads away, the two screens' own images: not what
    // either would open at once (the one left opens nothing more, the
    // coming one's come once it is open).
    // Of the screen left, what the coming one does not draw may go as soon
    // as the strokes cover it (not while it is still shown whole: a window
    // that opens the next screen at once may show it more).
    std::vector<int> want, leaving;
    if (coming_.empty()) {
        want = needs(number_of(open_));
    } else {
        // If the open screen draws 1, 2, 3 and the coming one 3, 4, want is 1, 2, 3, 4. Once
        // covered, leaving is 1, 2; before that it is empty. The binary search below relies on
        // next being sorted.
        std::vector<int> next;
        own(number_of(open_), values_, false, leaving);
        own(number_of(coming_), values_, false, next);
        sort_unique(leaving);
        sort_unique(next);
        want = leaving;
        want.insert(want.end(), next.begin(), next.end());
        sort_unique(want);
        if (covered_)
            leaving.erase(std::remove_if(leaving.begin(), leaving.end(),
                                         [&](int t) { return std::binary_search(next.begin(), next.end(), t); }),
                          leaving.end());
        else
            leaving.clear();
    }
    // Both lists count: when the strokes begin to cover, want may stay the same while leaving
    // fills.
    if (want == held_ && leaving == leaving_) return;
    held_ = std::move(want);
    leaving_ = std::move(leaving);
    if (draw_backend* b = draw_->backend()) {
        b->let_go_when_undrawn(leaving_);
        b->hold_textures(held_);
    }
}

}  // namespace eng
