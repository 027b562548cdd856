/*
 * Keeps scores, stars, the open chapter, language, difficulty, sound and lane keys in step between
 * the key-value store and the global state. ini_save fills the state from the store, the writers
 * put single changes back, and take_saved_progress merges in what was saved elsewhere. Writes that
 * raise progress use the keep-highest mode, while settings and the reset overwrite. A function
 * that has the store open closes it before calling another that opens it. An import goes into the
 * store first and reaches the state by a reload through ini_save.
 */
#include "levels/progress.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/keys.h"
#include "engine/runtime.h"
#include "game/key_config.h"
#include "game/etat_global.h"
#include "game/player_textures.h"
#include "game/texts.h"

namespace marelle {

namespace {

// Builds a per-level key, so level_key("challenge", 3) gives "challenge3". Loading, saving, reset
// and import all build their keys here and have to agree on the words.
std::string level_key(const char* word, int n) { return word + std::to_string(n); }

// The settings (language, difficulty) and the reset are the newest write.
constexpr eng::keep rises = eng::keep::highest;

}  // namespace

// The defaults given to the reads are what a new game starts from: no language chosen, difficulty
// 1, chapter 1, no stars or scores. import_progress calls this again in mid-session, so the
// current score and the lost-run mark are cleared then too.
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
    // Levels index the arrays directly from 1, so entry 0 is not touched.
    for (int n = 1; n <= etat_global::stored_levels; ++n) {
        g.score_max[static_cast<std::size_t>(n)] = s.read_real("score", level_key("challenge", n), 0);
        g.nbre_etoiles[static_cast<std::size_t>(n)] = s.read_real("score", level_key("nbre_etoiles", n), 0);
    }
    g.score_child_max = s.read_real("score", "child", 0);
    r.audio.set_muted(s.read_real("son", "muet", 0) >= 0.5);
    // Closed here because load_lane_keys opens and closes the store itself.
    s.close();
    load_lane_keys();
    // Without a chosen language the font is left as it is.
    if (g.langue != langue_kind::rien) g.font = font_for(g.langue);
    hold_player_textures();
    g.score_current = 0;
    g.derniere_partie_perdu = 0;
}

bool take_saved_progress() {
    auto& s = eng::rt().store;
    if (!s.refresh()) return false;
    auto& g = eg();
    // The value in memory doubles as the read's default, so a key absent from the store changes
    // nothing. With 2 stars in memory, a stored 3 gives 3 and a stored 1 leaves 2.
    auto rise = [&](double& v, const char* section, const std::string& key) {
        v = std::max(v, s.read_real(section, key, v));
    };
    rise(g.challenge_level_unlock, "level", "challenge");
    for (int n = 1; n <= etat_global::stored_levels; ++n) {
        rise(g.score_max[static_cast<std::size_t>(n)], "score", level_key("challenge", n));
        rise(g.nbre_etoiles[static_cast<std::size_t>(n)], "score", level_key("nbre_etoiles", n));
    }
    rise(g.score_child_max, "score", "child");
    g.challenge_difficulte = s.read_real("difficulte", "challenge", g.challenge_difficulte);
    // An absent or unknown language keeps the one in use, unlike at start-up, where an unknown
    // word turns into English.
    if (auto l = parse_langue(s.read_string("langue", "langue", "rien")); l && *l != langue_kind::rien) {
        g.langue = *l;
        g.font = font_for(g.langue);
        hold_player_textures();
    }
    load_lane_keys();
    return true;
}

// The values come from the global state, so the caller updates that first. lvl indexes the arrays
// directly and must lie in 1 to stored_levels; save_after_loss checks this before it calls.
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

// Only the store is written; the difficulty in the global state is not changed here.
// import_progress accepts 0 to 2 for this key, so a wider range has to be matched in known_keys.
void write_difficulty(int d) {
    auto& s = eng::rt().store;
    s.open();
    s.write_real("difficulte", "challenge", d);
    s.close();
}

// Stores the language held in the global state, which therefore has to be set before the call.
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

void basculer_son_au_clavier() {
    auto& r = eng::rt();
    // The switch comes first, so the muted() test below sees the new state and picks the sign that
    // matches it.
    couper_son(!r.audio.muted());
    const langue_kind l = eg().langue;
    r.notice.show(r.fonts.find(font_for(l)),
                  text(r.audio.muted() ? text_id::signe_son_coupe : text_id::signe_son_remis, l), r.frame);
}

namespace {

std::string lane_key_name(int lane) { return "piste_" + std::to_string(lane); }

// The keys the screens and the run keep for themselves.
bool kept_by_the_game(int code) {
    using namespace eng::key;
    for (int k : {int(escape), int(enter), int(tab), int(up), int(down), int(left), int(right), int(p), int(m)})
        if (code == k) return true;
    return false;
}

}  // namespace

// The set is built in a local copy and replaces the live one only at the end, so a bad name
// halfway leaves no mixture. A lane with nothing stored reads as its own default key.
void load_lane_keys() {
    auto& s = eng::rt().store;
    key_config read;
    // Emptied so that lane_of finds only lanes already read. With the defaults left in, a lane 1
    // that had swapped keys with lane 2 would clash with lane 2's default and the whole set would
    // be dropped.
    read.lanes.fill(0);
    bool good = true;
    s.open();
    for (int lane = 1; lane <= lane_count && good; ++lane) {
        const int def = default_lane_keys[static_cast<std::size_t>(lane - 1)];
        const auto code =
            eng::key_from_name(s.read_string("touches", lane_key_name(lane), std::string(eng::key_name(def))));
        // Unknown, kept by the game, or already another lane's.
        good = code && !kept_by_the_game(*code) && read.lane_of(*code) == 0;
        if (good) read.lanes[static_cast<std::size_t>(lane - 1)] = *code;
    }
    s.close();
    keys_config() = good ? read : key_config{};
}

bool changer_touche(int lane, int code) {
    // A key without a name is refused because the store keeps keys by name.
    if (lane < 1 || lane > lane_count || kept_by_the_game(code) || eng::key_name(code).empty()) return false;
    auto& cfg = keys_config();
    auto& s = eng::rt().store;
    const int before = cfg.lanes[static_cast<std::size_t>(lane - 1)];
    const int other = cfg.lane_of(code);
    // If lane 1 has key X and lane 2 has Y, giving Y to lane 1 hands X to lane 2, so no key serves
    // two lanes. Choosing a lane's present key swaps nothing.
    if (other && other != lane) cfg.lanes[static_cast<std::size_t>(other - 1)] = before;
    cfg.lanes[static_cast<std::size_t>(lane - 1)] = code;
    // The whole set as it plays: a stored set the game read as the defaults
    // (a key twice, an unknown name) would otherwise mix with the new key.
    s.open();
    for (int l = 1; l <= lane_count; ++l)
        s.write_string("touches", lane_key_name(l), std::string(eng::key_name(cfg.lanes[static_cast<std::size_t>(l - 1)])));
    s.close();
    return true;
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
    // Written without the keep-highest mode, under which a stored chapter 5 would win over this 1.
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
        // A chapter can open only when the one before it is the latest open. As the unlocked
        // number rises inside the loop, one call can open several: from chapter 1, with 2 stars on
        // level 1 and 7 over levels 2 to 4, it opens 2 and then 3.
        if (g.challenge_level_unlock != k - 1) continue;
        bool opens;
        if (k == 2) {
            opens = stars(1) == 2;
        } else {
            // Chapter k - 1 holds levels 3k - 7 to 3k - 5 (chapter 2: 2, 3, 4).
            const int first = 3 * k - 7;
            // For k = 11 the first level is 26, so levels 26 to 28 decide the last chapter.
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

namespace {

// Every key the game writes, what it may hold, and how an import takes it.
struct known_key {
    std::string section, key;
    double low, high;   // a whole number in [low, high]; the language is a word
    bool rises;         // the higher of the two is kept; else the file's
};

// Built on the first call and kept, so the pointers import_progress takes into it stay valid. A
// key missing from this list is neither checked nor imported; the lane keys are not listed, so an
// import leaves them alone.
const std::vector<known_key>& known_keys() {
    static const std::vector<known_key> keys = [] {
        std::vector<known_key> k = {{"langue", "langue", 0, 0, false},
                                    {"difficulte", "challenge", 0, 2, false},
                                    {"level", "challenge", 1, 11, true},
                                    {"score", "child", 0, 1e9, true},
                                    {"son", "muet", 0, 1, false}};
        for (int n = 1; n <= etat_global::stored_levels; ++n) {
            k.push_back({"score", level_key("challenge", n), 0, 1e9, true});
            k.push_back({"score", level_key("nbre_etoiles", n), 0, 3, true});
        }
        return k;
    }();
    return keys;
}

// Accepts text that is one whole number and nothing more: "3" and "3.0" pass, "3x" and "2.5" do
// not. out may be set even when the range test fails, so it counts only on true.
bool whole_in(const std::string& v, double low, double high, double& out) {
    if (v.empty()) return false;
    char* end = nullptr;
    // strtod sets errno on overflow but does not clear it, so an older error would otherwise be
    // taken for this one.
    errno = 0;
    const double d = std::strtod(v.c_str(), &end);
    if (end == v.c_str() || *end || errno == ERANGE || !std::isfinite(d) || d != std::floor(d)) return false;
    out = d;
    return d >= low && d <= high;
}

}  // namespace

transfer_result export_progress() {
    auto* be = eng::rt().store.backend();
    if (!be) return {false, "no progress store"};
    // On success the detail says where the copy went; otherwise it carries the backend's own fault
    // text, or a general sentence when there is none.
    if (auto where = be->export_copy()) return {true, *where};
    const std::string why = be->fault();
    return {false, why.empty() ? "this game keeps no copies" : why};
}

// Works in two passes: every known key is read and checked into found, and only then is the game's
// store opened. A bad value at the very end therefore still leaves the store as it was.
transfer_result import_progress(eng::store_backend& from) {
    from.open();
    if (from.unreadable()) {
        const std::string why = from.fault();
        from.close();
        return {false, why.empty() ? "the file cannot be read" : why};
    }
    struct taken {
        const known_key* k;
        std::string value;
        double number;
    };
    std::vector<taken> found;
    for (const known_key& k : known_keys()) {
        auto v = from.read(k.section, k.key);
        // A missing key is no error, so a partial file brings in just what it holds.
        if (!v) continue;
        double d = 0;
        const bool good = k.section == "langue" ? parse_langue(*v).has_value() : whole_in(*v, k.low, k.high, d);
        if (!good) {
            from.close();
            // The message quotes at most 40 characters of the refused value.
            return {false, "[" + k.section + "] " + k.key + "=" + v->substr(0, 40)};
        }
        found.push_back({&k, *v, d});
    }
    from.close();
    if (found.empty()) return {false, "no progress of this game in it"};

    auto& s = eng::rt().store;
    s.open();
    for (const taken& t : found) {
        if (t.k->section == "langue") {
            s.write_string("langue", "langue", t.value);
        } else if (t.k->rises) {
            // With 2 stars in the file and 3 stored, 3 is written back; a key not stored yet
            // counts as 0.
            s.write_real(t.k->section, t.k->key, std::max(t.number, s.read_real(t.k->section, t.k->key, 0)));
        } else {
            s.write_real(t.k->section, t.k->key, t.number);
        }
    }
    s.close();
    // The game goes on from what is stored now, as at a start-up.
    ini_save();
    // The detail is the number of keys accepted, including those whose stored value was already
    // higher.
    return {true, std::to_string(found.size())};
}

}  // namespace marelle
