// The chapter tiles `case_lvl_1` to `case_lvl_11` of the level map: tile k is
// chapter k's chalk drawing, shown once the chapter is open, with the call for
// the next chapter beside the newest one. The eleven differ only in k.
#pragma once
#include <array>
#include <string>

#include "engine/entity.h"
#include "game/font_pair.h"
#include "game/words.h"

namespace marelle {

class case_lvl : public eng::entity {
public:
    using lineage = eng::descends<case_lvl, eng::entity>;
    enum timer_slot : int { hide_buttons_timer = 0 };  // the chapter about to be drawn hides its buttons
    const char* kind() const override;
    void create() override;
    void on_timer(int t) override;
    void render() override;
    void describe(eng::json_writer& w) const override;

    bool shown() const;
    // Whether its call for the next chapter shows, and its words in a language.
    bool hint_shown() const;
    const std::string& hint(langue_kind l) const;
    // The stars its call for the next chapter asks for (2 for tile 1, else 8).
    int stars_asked() const { return k == 1 ? 2 : 8; }

    int k = 1;

private:
    std::array<std::string, 3> next_text_;  // by language, built once
    font_pair fonts_;
};

template <int K>
class case_lvl_n : public case_lvl {
public:
    using lineage = eng::descends<case_lvl_n, case_lvl>;
    void create() override {
        k = K;
        case_lvl::create();
    }
};

// Creates tile k (1..11) at its place on the map.
case_lvl* create_case_lvl(int k);
// Draws the call for the next chapter at (x, y), turned by angle, in the
// caller's blend colour and opacity, in the current language.
void text_next_lvl(const eng::entity& caller, double x, double y, const std::string& words, int font, double scale,
                   double angle);

}  // namespace marelle
