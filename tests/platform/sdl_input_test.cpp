// Reading SDL events as fingers in playfield units and life-cycle actions.
#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/fingers.h"
#include "engine/keys.h"
#include "engine/view.h"
#include "platform/sdl/layout_keys.h"
#include "platform/sdl/sdl_input.h"

namespace {

using plat::input_action;

// A 720 x 1280 pixel display behind a window of 360 x 640 points (a density of
// two), scrolled down by 200 units and trembling 10 units to the right.
struct mapping : ::testing::Test {
    eng::view v;
    // Mouse events come in window points, so the window size goes to translate along with the
    // view: 180 of 360 points is the same halfway position as a finger's 0.5.
    static constexpr int win_w = 360, win_h = 640;
    void SetUp() override {
        v.adapt(720, 1280);
        v.top = 200;
        v.x = 10;
    }
    input_action read(const SDL_Event& e) const { return plat::translate(e, v, win_w, win_h); }
};

// SDL gives touch positions as fractions of the window, 0 to 1, so x and y here are neither points
// nor pixels.
SDL_Event finger(Uint32 type, SDL_TouchID touch, SDL_FingerID id, float x, float y) {
    // Zeroed first, as in the other builders, so that fields a test does not set read as 0 and not
    // as leftover memory.
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = touch;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

// The device goes in which: SDL puts SDL_TOUCH_MOUSEID there when it made the click from a touch,
// and the tests use 0 for a real mouse.
SDL_Event button(Uint32 type, Uint8 which_button, Uint32 which, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.button = which_button;
    e.button.which = which;
    e.button.x = x;
    e.button.y = y;
    return e;
}

// Unlike a click, a motion event carries a mask of the buttons held, so callers pass
// SDL_BUTTON_LMASK, not SDL_BUTTON_LEFT, and 0 means the mouse merely hovers.
SDL_Event motion(Uint32 state, Uint32 which, int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.state = state;
    e.motion.which = which;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}

SDL_Event key(Uint32 type, SDL_Scancode code, Uint8 repeat) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.scancode = code;
    // The letter the layout gives the place: never what the game reads.
    e.key.keysym.sym = SDLK_a;
    e.key.repeat = repeat;
    return e;
}

// All window changes share one event type; what happened is in the window.event field.
SDL_Event window(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
}

SDL_Event plain(Uint32 type) {
    SDL_Event e{};
    e.type = type;
    return e;
}

// The point a quarter down the middle of the screen: 360 x 320 pixels at
// 0.9375 pixels a unit.
constexpr double at_x = 360 / 0.9375 + 10, at_y = 320 / 0.9375 + 200;

// Finger fractions (0.5, 0.25) and mouse points (180, 160) both mean pixel (360, 320), which is
// about (394, 541.33) in the playfield. Finger ids pass through unchanged, while the left button
// and drags share mouse_id, so a press, its drag and its release belong together.
TEST_F(mapping, TouchesAndTheMouseLandOnTheSameUnits) {
    struct row {
        const char* name;
        SDL_Event e;
        input_action::kind_t kind;
        std::int64_t id;
    };
    const row rows[] = {
        {"finger down", finger(SDL_FINGERDOWN, 1, 7, 0.5f, 0.25f), input_action::down, 7},
        {"finger motion", finger(SDL_FINGERMOTION, 1, 7, 0.5f, 0.25f), input_action::move, 7},
        {"finger up", finger(SDL_FINGERUP, 1, 8, 0.5f, 0.25f), input_action::up, 8},
        {"left button down", button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 0, 180, 160), input_action::down,
         eng::fingers::mouse_id},
        {"left button up", button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 0, 180, 160), input_action::up,
         eng::fingers::mouse_id},
        {"drag", motion(SDL_BUTTON_LMASK, 0, 180, 160), input_action::move, eng::fingers::mouse_id},
    };
    for (const auto& r : rows) {
        auto a = read(r.e);
        EXPECT_EQ(a.kind, r.kind) << r.name;
        EXPECT_EQ(a.id, r.id) << r.name;
        EXPECT_NEAR(a.x, at_x, 1e-3) << r.name;
        EXPECT_NEAR(a.y, at_y, 1e-3) << r.name;
    }
}

// Fraction 0 must give the view's own offset (10, 200), and fraction 1 that offset plus the full
// size: 10 + 768 = 778 across.
TEST_F(mapping, CornersReachTheViewEdges) {
    auto a = read(finger(SDL_FINGERDOWN, 1, 0, 0, 0));
    EXPECT_NEAR(a.x, v.x, 1e-6);
    EXPECT_NEAR(a.y, v.top, 1e-6);
    a = read(finger(SDL_FINGERDOWN, 1, 0, 1, 1));
    EXPECT_NEAR(a.x, v.x + v.width, 1e-3);
    EXPECT_NEAR(a.y, v.top + v.height, 1e-3);
}

TEST_F(mapping, WhatMeansNothingOrEverything) {
    struct row {
        const char* name;
        SDL_Event e;
        input_action::kind_t kind;
    };
    const row rows[] = {
        {"touch made from the mouse", finger(SDL_FINGERDOWN, SDL_MOUSE_TOUCHID, 0, 0.5f, 0.5f), input_action::none},
        {"click made from a touch", button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID, 10, 10),
         input_action::none},
        {"drag made from a touch", motion(SDL_BUTTON_LMASK, SDL_TOUCH_MOUSEID, 10, 10), input_action::none},
        {"right button", button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 0, 10, 10), input_action::none},
        {"hovering", motion(0, 0, 10, 10), input_action::none},
        {"a key the system repeats", key(SDL_KEYDOWN, SDL_SCANCODE_S, 1), input_action::none},
        {"focus lost", window(SDL_WINDOWEVENT_FOCUS_LOST), input_action::focus_lost},
        {"minimised", window(SDL_WINDOWEVENT_MINIMIZED), input_action::hidden},
        {"hidden", window(SDL_WINDOWEVENT_HIDDEN), input_action::hidden},
        {"focus gained", window(SDL_WINDOWEVENT_FOCUS_GAINED), input_action::focus_gained},
        {"restored", window(SDL_WINDOWEVENT_RESTORED), input_action::shown},
        {"going to the background", plain(SDL_APP_WILLENTERBACKGROUND), input_action::background},
        {"in the background", plain(SDL_APP_DIDENTERBACKGROUND), input_action::background},
        {"back in the foreground", plain(SDL_APP_DIDENTERFOREGROUND), input_action::foreground},
        {"resized", window(SDL_WINDOWEVENT_SIZE_CHANGED), input_action::resize},
        {"another keyboard layout", plain(SDL_KEYMAPCHANGED), input_action::layout_changed},
        {"closed", plain(SDL_QUIT), input_action::quit},
        {"killed", plain(SDL_APP_TERMINATING), input_action::quit},
    };
    for (const auto& r : rows) EXPECT_EQ(read(r.e).kind, r.kind) << r.name;
}

// Keys are read by their place on the keyboard (the scancode), whatever
// letter the layout puts there.
TEST_F(mapping, KeysByTheirPlace) {
    const input_action down = read(key(SDL_KEYDOWN, SDL_SCANCODE_Q, 0));
    EXPECT_EQ(down.kind, input_action::key_down);
    EXPECT_EQ(down.key, int(SDL_SCANCODE_Q));
    const input_action up = read(key(SDL_KEYUP, SDL_SCANCODE_SPACE, 0));
    EXPECT_EQ(up.kind, input_action::key_up);
    EXPECT_EQ(up.key, int(SDL_SCANCODE_SPACE));
}

// The labels of the lane keys follow the player's layout: the same places
// read A Z E on a French keyboard where a QWERTY one reads Q W E.
TEST(key_labels, FollowTheLayout) {
    // The keys a French (AZERTY) layout puts at these places.
    const struct {
        SDL_Scancode place;
        SDL_Keycode qwerty, azerty;
        const char *qwerty_label, *azerty_label;
    } layout[] = {
        {SDL_SCANCODE_Q, SDLK_q, SDLK_a, "Q", "A"},
        {SDL_SCANCODE_W, SDLK_w, SDLK_z, "W", "Z"},
        {SDL_SCANCODE_E, SDLK_e, SDLK_e, "E", "E"},
        {SDL_SCANCODE_A, SDLK_a, SDLK_q, "A", "Q"},
        {SDL_SCANCODE_SEMICOLON, SDLK_SEMICOLON, SDLK_m, ";", "M"},
        {SDL_SCANCODE_M, SDLK_m, SDLK_COMMA, "M", ","},
        {SDL_SCANCODE_SPACE, SDLK_SPACE, SDLK_SPACE, "Space", "Space"},
        {SDL_SCANCODE_S, SDLK_s, SDLK_s, "S", "S"},
    };
    for (const auto& k : layout) {
        EXPECT_EQ(plat::layout_label(k.place, k.qwerty), k.qwerty_label);
        EXPECT_EQ(plat::layout_label(k.place, k.azerty), k.azerty_label);
    }
    EXPECT_EQ(plat::layout_label(SDL_SCANCODE_Q, SDLK_UNKNOWN), "");
}

// A page tells the keys it learns; only a label that differs is news, which
// has the game lay its labels out again.
TEST(key_labels, ThePagesLayoutTellsWhatIsNew) {
    plat::layout_keys layout;
    const struct {
        const char* what;
        SDL_Scancode place;
        SDL_Keycode key;
        bool news;
        const char* label;
    } told[] = {
        {"A at the place of Q", SDL_SCANCODE_Q, SDLK_a, true, "A"},
        {"the same typed again", SDL_SCANCODE_Q, SDLK_a, false, "A"},
        {"Z at the place of W", SDL_SCANCODE_W, SDLK_z, true, "Z"},
        {"Q again at its place (another layout chosen)", SDL_SCANCODE_Q, SDLK_q, true, "Q"},
        {"a key with no keycode", SDL_SCANCODE_W, SDLK_UNKNOWN, false, "Z"},
        {"no place", SDL_SCANCODE_UNKNOWN, SDLK_a, false, nullptr},
        {"a place beyond the table", SDL_Scancode(600), SDLK_a, false, nullptr},
    };
    for (const auto& t : told) {
        EXPECT_EQ(layout.told(t.place, t.key), t.news) << t.what;
        if (t.label) {
            EXPECT_EQ(plat::layout_label(t.place, layout.keycode(t.place)), t.label) << t.what;
        }
    }
}

// The game's names of keys are SDL's scancode names, the names scripts,
// replays and the progress file use, and each reads back as its key.
TEST(key_names, AreSdlScancodeNames) {
    int named = 0;
    for (int code = 1; code <= eng::key::max_code; ++code) {
        const std::string_view ours = eng::key_name(code);
        if (ours.empty()) continue;
        ++named;
        EXPECT_EQ(ours, SDL_GetScancodeName(SDL_Scancode(code))) << "scancode " << code;
        EXPECT_EQ(eng::key_from_name(ours), code) << ours;
    }
    EXPECT_GT(named, 60);
    EXPECT_EQ(eng::key_from_name("space"), int(SDL_SCANCODE_SPACE));
    EXPECT_EQ(eng::key_from_name("Spacebar"), std::nullopt);
    EXPECT_EQ(eng::key_from_name(""), std::nullopt);
}

}  // namespace
