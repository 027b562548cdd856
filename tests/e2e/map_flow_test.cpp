// The way a new player meets the level map, played through the whole game
// headless: the language screen, the menu's PLAY, the girl's first scene and
// welcome, level 1 won by the built-in player, LVL, and the girl drawing
// chapter 2. The touches are written out as a script and the game binary
// plays the same script to the same trace.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/session.h"
#include "game/etat_global.h"
#include "platform/files/ini_file_store.h"
#include "platform/null/null_audio.h"
#include "platform/null/null_draw.h"
#include "platform/null/recording_services.h"
#include "run/bouton_menu_challenge.h"
#include "screens/bouton_lvl.h"
#include "screens/case_lvl.h"
#include "screens/gamine_crayonne.h"
#include "screens/menu_kinds.h"
#include "screens/options.h"

namespace fs = std::filesystem;
using namespace marelle;

namespace {

// Holds the whole game in this process, on a data folder of its own and with drawing and sound
// that go nowhere. Each tap is both played and written to script, so the binary can be given the
// same touches later.
struct new_player {
    fs::path dir;
    plat::null_draw draw;
    plat::null_audio audio;
    std::unique_ptr<plat::ini_file_store> store;
    plat::recording_services services;
    // Declared after the backends it is given pointers to, so it is destroyed before them.
    std::unique_ptr<app::session> s;
    std::ostringstream script;

    // The process id in the folder's name keeps test runs going at the same time apart, and
    // clearing it first means no progress file is found: the player is new.
    new_player() {
        dir = fs::temp_directory_path() / ("marelle-map-flow-" + std::to_string(getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        store = std::make_unique<plat::ini_file_store>((dir / "marelle.ini").string());
        app::options o;
        o.headless = true;
        // The seed and the built-in player must match the flags given to the binary at the end of
        // the test, or the two traces part.
        o.autoplay = true;
        o.seed = 1;
        o.assets = MARELLE_ASSET_DIR;
        o.trace = (dir / "session.jsonl").string();
        s = std::make_unique<app::session>(o, app::backends{&draw, &audio, store.get(), &services}, 720, 1280);
        EXPECT_EQ(s->boot(), "");
    }
    ~new_player() {
        // The session goes before its folder is removed, as it holds the trace file open. After a
        // test that has already reset it, this does nothing.
        s.reset();
        fs::remove_all(dir);
    }
    eng::runtime& rt() { return s->runtime; }
    void step(int n = 1) {
        for (int i = 0; i < n; ++i) s->step();
    }
    // The screen is checked before each step, so no frame is played once it is reached. A false
    // result means max frames went by without it.
    bool until(const char* screen, int max = 600) {
        for (int i = 0; i < max && rt().screens.current() != screen; ++i) step();
        return rt().screens.current() == screen;
    }
    template <class T>
    bool until_exists(int max) {
        for (int i = 0; i < max && !rt().world.first<T>(); ++i) step();
        return rt().world.first<T>() != nullptr;
    }
    // A finger down on the entity for one frame; the next frame lifts it.
    // Scripts place fingers on the shown view.
    void tap(const eng::entity& e) {
        // Entities are placed in the world and fingers on the view: with view.top at 950, a button
        // at y 1500 is touched at 550.
        const double x = e.x, y = e.y - rt().view.top;
        // Written before the step, so the line carries the frame the touch is played on. The
        // stream prints six significant digits, enough for 1234.25; a longer number would reach
        // the binary rounded.
        script << "{\"frame\":" << rt().frame << ",\"touch\":[[0," << x << "," << y << "]]}\n";
        app::touch_set t{{0, x, y}};
        s->step(&t);
        step();
    }
    // Null when no button has that level, so call it only on a map that shows the level.
    bouton_lvl* button(int lvl) {
        bouton_lvl* out = nullptr;
        rt().world.each<bouton_lvl>([&](bouton_lvl& b) {
            if (b.lvl == lvl) out = &b;
        });
        return out;
    }
};

std::vector<std::string> lines_of(const fs::path& p) {
    std::ifstream in(p);
    std::vector<std::string> out;
    for (std::string l; std::getline(in, l);) out.push_back(l);
    return out;
}

// The events that tell the story, in the order they happened.
std::vector<std::string> story(const std::vector<std::string>& trace) {
    // The quotes belong to each name, so an event must match whole and not just by its beginning.
    const char* wanted[] = {"\"screen\"",        "\"ini_write\"", "\"gamine_crayonne\"", "\"window\"",
                            "\"level_chosen\"", "\"run_start\"", "\"star\"",             "\"analytics\"",
                            "\"cloud\"",         "\"map\""};
    std::vector<std::string> out;
    for (const auto& l : trace)
        for (const char* w : wanted)
            if (l.find(std::string("\"event\":") + w) != std::string::npos) {
                // Drops whatever stands before the event, such as its frame, then the closing
                // brace: {"frame":12,"event":"menu"} becomes "event":"menu". The expected lines
                // thus hold no frame numbers.
                auto body = l.substr(l.find("\"event\""));
                out.push_back(body.substr(0, body.size() - 1));
            }
    return out;
}

}  // namespace

TEST(map_flow, a_new_player_meets_the_girl_wins_level_1_and_sees_chapter_2_drawn) {
    new_player p;
    ASSERT_TRUE(p.until("init_langue"));
    // Waiting needs no line in the script: each tap names its own frame, and the binary plays the
    // idle ones between.
    p.step(20);
    p.tap(*p.rt().world.first<drapeau_anglais>());
    ASSERT_TRUE(p.until("menu"));
    p.step(40);
    p.tap(*p.rt().world.first<bouton_challenge_mode>());
    ASSERT_TRUE(p.until("challenge_1"));
    // The girl draws chapter 1 and says hello.
    ASSERT_NE(p.rt().world.first<gamine_crayonne>(), nullptr);
    ASSERT_TRUE(p.until_exists<fenetre_premier_niveau>(120));
    // The view rests at 950 here, not at the 1090 named when the girl starts; the next tap is
    // worked out from it.
    EXPECT_EQ(p.rt().view.top, 950);
    p.step(20);
    p.tap(*p.button(1));
    // No waiting here: the two frames of the tap must be enough to change the screen.
    ASSERT_EQ(p.rt().screens.current(), "game");
    // The built-in player wins level 1; the score window offers LVL.
    ASSERT_TRUE(p.until_exists<bouton_menu_challenge>(6000));
    EXPECT_EQ(eg().nbre_etoiles[1], 3);
    // The unlock moves to 2 with the second star, as the expected events below show; the third
    // writes the same value again.
    EXPECT_EQ(eg().challenge_level_unlock, 2);
    EXPECT_EQ(eg().animatique, 1);
    p.step(30);
    p.tap(*p.rt().world.first<bouton_menu_challenge>());
    ASSERT_EQ(p.rt().screens.current(), "challenge_1");
    // Chapter 2: its tile fades in under her chalk, then its levels show.
    auto* girl = p.rt().world.first<gamine_crayonne>();
    // The pointer is used only before the next steps, since she must be gone from the world after
    // them.
    ASSERT_NE(girl, nullptr);
    EXPECT_EQ(girl->chapter, 2);
    p.step(100);
    EXPECT_EQ(p.rt().world.first<gamine_crayonne>(), nullptr);
    EXPECT_EQ(p.rt().world.first<fenetre_premier_niveau>(), nullptr);
    // An unlock of 2 opens three more levels at once, which makes the four open levels of the map
    // event.
    for (int l = 2; l <= 4; ++l) {
        EXPECT_TRUE(p.button(l)->open()) << l;
        EXPECT_GE(p.button(l)->image_alpha, 1) << l;
    }
    EXPECT_NEAR(p.rt().view.top, 940, 1);
    // Read while the session still exists, since the runtime belongs to it. The binary is told to
    // stop after this many frames.
    const long frames = p.rt().frame;
    p.s.reset();  // closes the trace file

    const auto trace = story(lines_of(p.dir / "session.jsonl"));
    // An entry need only be part of a story line, so it can leave out its last fields: the
    // challenge1 score is given without a value. Other events may come between two entries.
    const std::vector<std::string> expected_order = {
        R"("event":"screen","name":"init_langue")",
        R"("event":"ini_write","section":"langue","key":"langue","value":"anglais")",
        R"("event":"screen","name":"menu")",
        R"("event":"screen","name":"challenge_1")",
        R"("event":"ini_write","section":"level","key":"challenge","value":"1")",
        R"("event":"gamine_crayonne","chapter":1,"action":"start","top_cible":1090)",
        R"("event":"map","challenge_level_unlock":1,"animatique":1,"open_levels":1)",
        R"("event":"gamine_crayonne","chapter":1,"action":"done")",
        R"("event":"window","name":"fenetre_premier_niveau","action":"open")",
        R"("event":"level_chosen","lvl":1)",
        R"("event":"screen","name":"game")",
        R"("event":"run_start")",
        R"("event":"ini_write","section":"score","key":"nbre_etoiles1","value":"1")",
        R"("event":"ini_write","section":"level","key":"challenge","value":"1")",
        R"("event":"star","lvl":1,"nbre_etoiles":1)",
        R"("event":"ini_write","section":"score","key":"nbre_etoiles1","value":"2")",
        R"("event":"analytics","name":"deblocage_level 2")",
        R"("event":"ini_write","section":"level","key":"challenge","value":"2")",
        R"("event":"star","lvl":1,"nbre_etoiles":2)",
        R"("event":"ini_write","section":"score","key":"nbre_etoiles1","value":"3")",
        R"("event":"ini_write","section":"score","key":"challenge1")",
        R"("event":"ini_write","section":"level","key":"challenge","value":"2")",
        R"("event":"star","lvl":1,"nbre_etoiles":3)",
        R"("event":"cloud")",
        R"("event":"window","name":"fenetre_score","action":"open")",
        R"("event":"screen","name":"challenge_1")",
        R"("event":"ini_write","section":"level","key":"challenge","value":"2")",
        R"("event":"gamine_crayonne","chapter":2,"action":"start","top_cible":940)",
        R"("event":"map","challenge_level_unlock":2,"animatique":1,"open_levels":4)",
        R"("event":"gamine_crayonne","chapter":2,"action":"done")",
    };
    // Each expected event is found after the one before it.
    std::size_t at = 0;
    for (const auto& want : expected_order) {
        while (at < trace.size() && trace[at].find(want) == std::string::npos) ++at;
        // The story is joined only when the check fails.
        ASSERT_LT(at, trace.size()) << "missing, or out of order: " << want << "\nin:\n" << [&] {
            std::string all;
            for (const auto& t : trace) all += t + "\n";
            return all;
        }();
        // Moves past the matched event, so an entry listed twice, like the write of challenge 2,
        // needs two events.
        ++at;
    }
    // The progress file holds the run's stars and the second chapter.
    const auto ini = lines_of(p.dir / "marelle.ini");
    // Compares whole lines, so challenge=2 is not met by challenge=20.
    auto has = [&](const std::string& l) { return std::find(ini.begin(), ini.end(), l) != ini.end(); };
    EXPECT_TRUE(has("nbre_etoiles1=3"));
    EXPECT_TRUE(has("challenge=2"));
    EXPECT_TRUE(has("langue=anglais"));

    // The binary plays the same touches, with the built-in player, to the same trace.
    const fs::path again = p.dir / "again";
    // A separate folder, because the first run's marelle.ini already holds a language and a won
    // level.
    fs::create_directories(again);
    {
        // The unnamed stream closes at the end of the statement, so the script is fully on disk
        // before the binary reads it.
        std::ofstream(p.dir / "flow.jsonl") << p.script.str();
    }
    const std::string cmd = std::string(MARELLE_BINARY) + " --headless --seed 1 --autoplay --frames " +
                            std::to_string(frames) + " --data-dir " + again.string() + " --input " +
                            (p.dir / "flow.jsonl").string() + " --trace " + (again / "trace.jsonl").string() +
                            " > /dev/null 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    // Here the full traces are compared, not just the story, so every line must be the same.
    EXPECT_EQ(lines_of(again / "trace.jsonl"), lines_of(p.dir / "session.jsonl"));
}
