// The lane keys told in the player's language: the start window's keys line
// and the run's lane labels write a named key (Space) in the player's words,
// with the font that holds its characters (the keys page: key_nav_test).
#include <algorithm>
#include <string>
#include <vector>

#include "engine/keys.h"
#include "game/key_config.h"
#include "../support/game_fixture.h"
#include "../support/learnt_layout.h"

namespace {

struct key_words_shown : game_fixture {
    std::vector<eng::renderer::text_seen> seen;

    // The texts drawn in the next frame.
    void look() {
        seen.clear();
        rt.draw.watch_texts(&seen);
        step();
        rt.draw.watch_texts(nullptr);
    }
    // The first text drawn that holds these words, with its font's name.
    std::pair<std::string, std::string> drawn_with(const std::string& words) {
        for (const auto& t : seen)
            if (t.text.find(words) != std::string::npos) return {t.text, rt.fonts.get(t.font).name};
        return {};
    }
    bool any_drawn_with(const std::string& words) { return !drawn_with(words).first.empty(); }
    bool drawn_alone(const std::string& words) {
        return std::any_of(seen.begin(), seen.end(), [&](const auto& t) { return t.text == words; });
    }
};


struct language_case {
    marelle::langue_kind l;
    const char* space;      // lane 4's key, Space, in the language's words
    const char* strip_font; // the font of lane 4's label in the run
};

const language_case languages[] = {
    {marelle::langue_kind::francais, "Espace", "font_craie"},
    {marelle::langue_kind::anglais, "Space", "font_craie"},
    {marelle::langue_kind::chinois, "空格", "font_chinoise"},
};

}  // namespace

TEST_F(key_words_shown, a_keyboard_run_names_its_keys_in_the_players_words_and_font) {
    for (const auto& c : languages) {
        SCOPED_TRACE(std::string(c.space));
        rt.world.clear();
        marelle::keys_config() = {};
        marelle::eg().langue = c.l;
        marelle::eg().premiere_partie = 0;
        start_game({1, 0});
        // Space held on the start box: the start window says which keys play
        // and the lanes show their keys.
        rt.keys.set_exact({eng::key::space});
        step();
        look();
        const auto line = drawn_with(std::string("S  D  F  ") + c.space + "  J  K  L");
        EXPECT_FALSE(line.first.empty()) << "the start window's keys line";
        const auto label = drawn_with(c.space);
        bool strip = false;
        for (const auto& t : seen)
            if (t.text == c.space) {
                strip = true;
                EXPECT_EQ(rt.fonts.get(t.font).name, c.strip_font);
                EXPECT_LE(t.x2 - t.x1, 80) << "within its lane";
            }
        EXPECT_TRUE(strip) << "lane 4's label";
        if (c.l != marelle::langue_kind::anglais) {
            EXPECT_FALSE(any_drawn_with("Space"));
        }
        rt.keys.set_exact({});
        step();
    }
}

// A French keyboard in a browser with no layout map: lane 1 at the place of
// Q reads Q until the player types it, and A from that frame on, in the lane
// strip and the start window's keys line alike (not at the next run).
TEST_F(key_words_shown, a_label_learnt_from_a_key_typed_later_shows_at_once) {
    learnt_layout azerty(rt.keys);
    marelle::keys_config() = {};
    marelle::keys_config().lanes[0] = eng::key::q;
    marelle::eg().premiere_partie = 0;
    start_game({1, 0});
    rt.keys.set_exact({eng::key::space});
    step();
    look();
    EXPECT_TRUE(any_drawn_with("Q  D  F  Space  J  K  L"));
    EXPECT_TRUE(drawn_alone("Q"));
    azerty.learn(eng::key::q, "A");
    look();
    EXPECT_TRUE(any_drawn_with("A  D  F  Space  J  K  L"));
    EXPECT_TRUE(drawn_alone("A"));
    EXPECT_FALSE(drawn_alone("Q"));
    rt.keys.set_exact({});
    step();
}

// A mouse is one finger: a desktop player who has only clicked is told the
// keys too, at the start of the first run, before any key is pressed; a
// player with fingers on a touch screen is not.
TEST_F(key_words_shown, a_run_started_with_the_mouse_says_which_keys_play_and_one_by_touch_does_not) {
    const std::string line = "S  D  F  Space  J  K  L";
    marelle::keys_config() = {};
    marelle::eg().premiere_partie = 0;
    start_game({1, 0});
    rt.fingers.touch_down(7, 100, 200);
    step();
    rt.fingers.touch_up(7, 100, 200);
    look();
    EXPECT_FALSE(any_drawn_with(line)) << "a finger on a touch screen";
    rt.fingers.touch_down(eng::fingers::mouse_id, 100, 200);
    step();
    rt.fingers.touch_up(eng::fingers::mouse_id, 100, 200);
    look();
    EXPECT_FALSE(rt.keys.used());
    EXPECT_TRUE(any_drawn_with(line)) << "the mouse";
}
