/*
 * Shows the map's chapter tiles and, beside the newest open one, the call for the next chapter. A
 * tile's number k decides its sprite, its place and the stars it asks for, so k is set before the
 * shared create() runs. When a chapter is about to be drawn by the girl, its tile starts at
 * opacity 0 and a short timer then hides its level buttons too.
 */
#include "screens/case_lvl.h"

#include <utility>

#include "engine/runtime.h"
#include "game/depths.h"
#include "game/etat_global.h"
#include "game/sprite_id.h"
#include "game/texts.h"
#include "screens/bouton_lvl.h"
#include "screens/map_layout.h"

namespace marelle {

namespace {

// Both tables are indexed by k itself; entry 0 stands for no chapter, and kind() falls back to it
// when k is out of range.
constexpr const char* kind_names[map::chapters + 1] = {
    "case_lvl",   "case_lvl_1", "case_lvl_2", "case_lvl_3", "case_lvl_4",  "case_lvl_5",
    "case_lvl_6", "case_lvl_7", "case_lvl_8", "case_lvl_9", "case_lvl_10", "case_lvl_11",
};
constexpr const char* sprite_names[map::chapters + 1] = {
    "",
    "spr_case_lvl_1", "spr_case_lvl_2", "spr_case_lvl_3", "spr_case_lvl_4",  "spr_case_lvl_5",
    "spr_case_lvl_6", "spr_case_lvl_7", "spr_case_lvl_8", "spr_case_lvl_9", "spr_case_lvl_10", "spr_case_lvl_11",
};

// Any language but French and Chinese takes the English slot.
std::size_t lang_index(langue_kind l) { return l == langue_kind::francais ? 0 : l == langue_kind::chinois ? 2 : 1; }

// Turns the run-time k into a compile-time type: K runs from 0 to 10, so k = 3 matches at K = 2
// and creates a case_lvl_n<3>.
template <int... K>
case_lvl* create_nth(int k, std::integer_sequence<int, K...>) {
    case_lvl* out = nullptr;
    const auto& t = map::tiles[k];
    ((k == K + 1 ? (out = eng::rt().world.create<case_lvl_n<K + 1>>(t.cx(), t.cy())) : nullptr), ...);
    return out;
}

}  // namespace

const char* case_lvl::kind() const { return kind_names[k >= 1 && k <= map::chapters ? k : 0]; }

case_lvl* create_case_lvl(int k) {
    if (k < 1 || k > map::chapters) return nullptr;
    return create_nth(k, std::make_integer_sequence<int, map::chapters>{});
}

void case_lvl::create() {
    const auto& g = eg();
    depth = depth::map_tiles;
    sprite_index = sprite_id(sprite_names[k]);
    if (g.animatique == 1 && g.challenge_level_unlock == k) image_alpha = 0;
    // The hiding waits because challenge_1_layout creates the level buttons after the tiles, and
    // gives each its level only then.
    timer[hide_buttons_timer] = 2;
    fonts_.find();
    const std::string n = std::to_string(stars_asked());
    for (auto l : {langue_kind::francais, langue_kind::anglais, langue_kind::chinois})
        next_text_[lang_index(l)] = text(text_id::next_lvl_before, l) + n + text(text_id::next_lvl_after, l);
}

void case_lvl::on_timer(int t) {
    if (t != hide_buttons_timer) return;
    const auto& g = eg();
    if (g.challenge_level_unlock != k || g.animatique != 1) return;
    eng::rt().world.each<bouton_lvl>([&](bouton_lvl& b) {
        if (map::chapter_of(b.lvl) == k) b.image_alpha = 0;
    });
}

bool case_lvl::shown() const { return k == 1 || eg().challenge_level_unlock >= k; }
// With chapter 4 unlocked, tiles 1 to 4 show but only tile 4 carries the call. Tile 11 has none,
// as no chapter follows it.
bool case_lvl::hint_shown() const { return eg().challenge_level_unlock == k && k <= 10; }
const std::string& case_lvl::hint(langue_kind l) const { return next_text_[lang_index(l)]; }

void case_lvl::render() {
    if (!shown()) return;
    draw_self();
    const auto& g = eg();
    if (hint_shown()) {
        const auto& t = map::tiles[k];
        const bool zh = g.langue == langue_kind::chinois;
        text_next_lvl(*this, t.text_x, t.text_y, next_text_[lang_index(g.langue)], fonts_.for_langue(g.langue),
                      zh ? 0.5 : 0.46, t.text_angle);
    }
}

void case_lvl::describe(eng::json_writer& w) const {
    w.field("k", k).field("visible", shown()).field("image_alpha", image_alpha).field("hint", hint_shown());
}

void text_next_lvl(const eng::entity& caller, double x, double y, const std::string& words, int font, double scale,
                   double angle) {
    // Taking the caller's opacity keeps the call invisible for as long as its tile is.
    eng::rt().draw.text(font, words, x, y, scale, scale, angle, caller.image_blend, caller.image_alpha);
}

}  // namespace marelle
