// A small world for game tests: the runtime on the null platform with the
// real assets, the screens registered, and helpers to script fingers frame
// by frame and to read the trace.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "boxes/case.h"
#include "engine/runtime.h"
#include "game/etat_global.h"
#include "platform/null/memory_store.h"
#include "platform/null/null_audio.h"
#include "platform/null/null_draw.h"
#include "platform/null/recording_services.h"
#include "run/moteur.h"
#include "run/run_state.h"
#include "screens/screen_table.h"

struct game_fixture : ::testing::Test {
    eng::runtime rt;
    plat::null_draw draw;
    plat::null_audio audio;
    plat::memory_store store;
    plat::recording_services services;

    void SetUp() override {
        eng::set_current(&rt);
        rt.draw.set_backend(&draw);
        rt.audio.set_backend(&audio);
        rt.store.set_backend(&store);
        rt.services.set_backend(&services);
        rt.view.adapt(720, 1280);
        rt.trace.record_all(true);
        marelle::reset_etat_global();
        static bool loaded_ok = true;
        ASSERT_TRUE(rt.load_assets(MARELLE_ASSET_DIR, {"font_craie", "font_chinoise"}).empty());
        (void)loaded_ok;
        marelle::register_screens();
        rt.on_focus = marelle::on_interruption;
        marelle::eg().langue = marelle::langue_kind::anglais;
    }
    void TearDown() override {
        marelle::moteur::forced_order().clear();
        rt.world.clear();
        eng::set_current(nullptr);
    }

    // This screen, opened at once (its layout created), as a change of screen is between frames.
    void open(const char* screen) {
        rt.screens.go_to(screen);
        rt.screens.apply(rt.world, rt.trace);
    }
    // The game screen of a challenge level with this block order.
    marelle::moteur* start_game(std::vector<int> order, int lvl = 1,
                                marelle::mode_kind mode = marelle::mode_kind::challenge) {
        auto& g = marelle::eg();
        g.mode = mode;
        g.lvl = lvl;
        marelle::moteur::forced_order() = std::move(order);
        open("game");
        return marelle::the_moteur();
    }
    marelle::moteur* m() { return marelle::the_moteur(); }

    void step(int n = 1) {
        for (int i = 0; i < n; ++i) rt.step();
    }
    // Exactly these fingers down during the next frame.
    void touch(std::vector<eng::scripted_touch> t) {
        rt.fingers.set_exact(t);
        rt.step();
    }
    void lift_all() { touch({}); }
    // A press and a release at (x, y), as a finger taps a control (controls
    // are hit where the finger is).
    void tap(double x, double y) {
        touch({{0, x, y}});
        lift_all();
    }
    // A tap on the first entity of this kind.
    template <class T>
    void tap() {
        T* e = rt.world.template first<T>();
        ASSERT_NE(e, nullptr) << "nothing to tap";
        tap(e->x, e->y);
    }
    // Presses and releases the start box: the run runs from the next frame on.
    void start_run() {
        touch({{0, 384, 880}});
        lift_all();
    }
    // Runs until the boxes of the current row reach y (their first box's y),
    // at most max frames.
    bool run_until_row_at(double y, int max = 2000) {
        for (int i = 0; i < max; ++i) {
            auto boxes = current_row();
            if (!boxes.empty() && boxes.front()->y >= y) return true;
            rt.step();
        }
        return false;
    }
    std::vector<marelle::case_*> current_row() {
        std::vector<marelle::case_*> out;
        rt.world.each<marelle::case_>([&](marelle::case_& c) {
            if (c.validee == 0 && c.ligne == m()->ligne_a_toucher) out.push_back(&c);
        });
        return out;
    }
    // A press with the finger placed so that its touch point (30 lower) is on the box.
    eng::scripted_touch on(const marelle::case_* c, int finger, double dx = 0, double dy = 0) const {
        return {finger, c->x + dx, c->y - 30 + dy};
    }

    std::vector<std::string> events(const std::string& name) const {
        std::vector<std::string> out;
        const std::string key = "\"event\":\"" + name + "\"";
        for (const auto& e : rt.trace.recorded())
            if (e.find(key) != std::string::npos) out.push_back(e);
        return out;
    }
    int count_events(const std::string& name) const { return static_cast<int>(events(name).size()); }
    bool lost() { return m() && m()->mort == 1; }
};

// Replaces the track after the start box by these rows, row 1 of the list met
// first, laid from y 720 upward, and stops the feeding of further rows.
inline void lay_rows(marelle::moteur& m, const std::vector<std::string>& rows, double first_y = 720) {
    auto& w = eng::rt().world;
    w.each<marelle::case_>([](marelle::case_& c) {
        if (c.ligne >= 2) c.destroy();
    });
    m.ligne = 1;
    double y = first_y;
    for (const auto& r : rows) {
        ++m.ligne;
        m.n_cases_at(m.ligne) = 0;
        m.type_ligne = r;
        m.hauteur_case = y;
        m.affect_case();
        y -= 160;
    }
    m.fin_crea_case = 1;
}
