#include "levels/progress.h"

#include <string>

#include "engine/runtime.h"
#include "game/etat_global.h"
#include "game/texts.h"

namespace marelle {

namespace {

std::string level_key(const char* word, int n) { return word + std::to_string(n); }

// The settings (language, difficulty) and the reset are the newest write.
constexpr eng::keep rises = eng::keep::highest;

}  // namespace

void ini_save() {
    auto& r = eng::rt();
    auto& g = eg();
    auto& s = r.store;
    r.audio.set_channels(128);
    s.open();
    const std::string l = s.read_string("langue", "langue", "rien");
    // An unknown stored language reads as a chosen one, so the game goes on
    // to the menu as it would with any stored language; it is shown in English.
    g.langue = parse_langue(l).value_or(langue_kind::anglais);
    g.challenge_difficulte = s.read_real("difficulte", "challenge", 1);
    g.challenge_level_unlock = s.read_real("level", "challenge", 1);
    g.animatique = g.challenge_level_unlock == 1 ? 1 : 0;
    for (int n = 1; n <= etat_global::stored_levels; ++n) {
        g.score_max[static_cast<std::size_t>(n)] = s.read_real("score", level_key("challenge", n), 0);
        g.nbre_etoiles[static_cast<std::size_t>(n)] = s.read_real("score", level_key("nbre_etoiles", n), 0);
    }
    g.score_child_max = s.read_real("score", "child", 0);
    r.audio.set_muted(s.read_real("son", "muet", 0) >= 0.5);
    s.close();
    if (g.langue != langue_kind::rien) g.font = font_for(g.langue);
    g.score_current = 0;
    g.derniere_partie_perdu = 0;
}

void write_stars(int lvl, bool with_best) {
    auto& s = eng::rt().store;
    auto& g = eg();
    s.open();
    // Progress only rises: stars or a best score that another copy of the
    // game saved higher in the meantime stay.
    s.write_real("score", level_key("nbre_etoiles", lvl), g.nbre_etoiles[static_cast<std::size_t>(lvl)], rises);
    if (with_best)
        s.write_real("score", level_key("challenge", lvl), g.score_max[static_cast<std::size_t>(lvl)], rises);
    s.close();
}

void save_after_loss() {
    auto& g = eg();
    if (g.mode == mode_kind::challenge) {
        const int lvl = g.lvl;
        if (lvl < 1 || lvl > etat_global::stored_levels) return;
        write_stars(lvl, true);
    } else if (g.mode == mode_kind::child) {
        auto& s = eng::rt().store;
        s.open();
        s.write_real("score", "child", g.score_child_max, rises);
        s.close();
    }
}

void write_difficulty(int d) {
    auto& s = eng::rt().store;
    s.open();
    s.write_real("difficulte", "challenge", d);
    s.close();
}

void write_langue() {
    auto& s = eng::rt().store;
    s.open();
    s.write_string("langue", "langue", std::string(word(eg().langue)));
    s.close();
}

void couper_son(bool muet) {
    auto& r = eng::rt();
    r.audio.set_muted(muet);
    r.store.open();
    r.store.write_real("son", "muet", muet ? 1 : 0);
    r.store.close();
}

void reset_progress() {
    auto& g = eg();
    auto& s = eng::rt().store;
    g.challenge_level_unlock = 1;
    for (int n = 1; n <= etat_global::stored_levels; ++n) {
        g.score_max[static_cast<std::size_t>(n)] = 0;
        g.nbre_etoiles[static_cast<std::size_t>(n)] = 0;
    }
    g.animatique = 1;
    s.open();
    s.write_real("level", "challenge", 1);
    for (int n = 1; n <= etat_global::stored_levels; ++n) {
        s.write_real("score", level_key("challenge", n), 0);
        s.write_real("score", level_key("nbre_etoiles", n), 0);
    }
    s.close();
}

void deblocage_niveau() {
    auto& r = eng::rt();
    auto& g = eg();
    auto stars = [&](int lvl) { return g.nbre_etoiles[static_cast<std::size_t>(lvl)]; };
    for (int k = 2; k <= 11; ++k) {
        if (g.challenge_level_unlock != k - 1) continue;
        bool opens;
        if (k == 2) {
            opens = stars(1) == 2;
        } else {
            // Chapter k - 1 holds levels 3k - 7 to 3k - 5 (chapter 2: 2, 3, 4).
            const int first = 3 * k - 7;
            opens = stars(first) + stars(first + 1) + stars(first + 2) == 7;
        }
        if (!opens) continue;
        g.challenge_level_unlock = k;
        g.animatique = 1;
        r.services.analytics_event("deblocage_level " + std::to_string(k));
    }
    r.store.open();
    r.store.write_real("level", "challenge", g.challenge_level_unlock, rises);
    r.store.close();
}

}  // namespace marelle
