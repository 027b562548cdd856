// The game in a real window (under Xvfb) ended from outside: by the desktop
// destroying its window, by its display connection being killed, by the quit
// request a window close sends. Each way leaves saved and traced, status 0.
// And the whole game played there by the keyboard alone.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

#include "../support/shell_command.h"
#include "../support/trace_lines.h"
#include "platform/files/ini_file_store.h"

namespace fs = std::filesystem;

namespace {

bool have(const char* tool) { return std::system((std::string("command -v ") + tool + " >/dev/null 2>&1").c_str()) == 0; }

std::string sh(const std::string& cmd) { return marelle::test::run_command(cmd).out; }

// Why a window test cannot run here, or nothing.
std::string cannot_run(std::initializer_list<const char*> tools) {
#ifdef __SANITIZE_ADDRESS__
    // A window destroyed under SDL leaves the X libraries' own allocations
    // behind, which the leak checker reports with stacks too short to suppress.
    return "run in the plain build";
#else
    for (const char* t : tools)
        if (!have(t)) return std::string("needs ") + t;
    return "";
#endif
}

// An empty folder of the test's own.
fs::path fresh_dir(const std::string& name) {
    const fs::path d = fs::temp_directory_path() / (name + "-" + std::to_string(getpid()));
    fs::remove_all(d);
    fs::create_directories(d);
    return d;
}

// The shell around a game in a window: an Xvfb display started (its process
// $x) and the game pointed at it, then the display stopped.
std::string xvfb_on(const fs::path& d) {
    const std::string display = (d / "display").string();
    return "set -u; Xvfb -displayfd 3 -screen 0 540x960x24 3>" + display + " >/dev/null 2>&1 & x=$!;"
           " for i in $(seq 100); do [ -s " + display + " ] && break; sleep 0.05; done;"
           " export DISPLAY=:$(cat " + display + ") SDL_AUDIODRIVER=dummy;";
}
std::string xvfb_off(const fs::path& d) { return " kill $x; wait $x 2>/dev/null; rm -f " + (d / "display").string(); }

TEST(window, every_way_the_desktop_ends_the_game_leaves_through_one_door) {
    if (const std::string why = cannot_run({"Xvfb", "xdotool"}); !why.empty()) GTEST_SKIP() << why;
    const fs::path d = fresh_dir("marelle-window");
    struct end_case {
        const char* what;
        const char* action;  // shell, with $w the window and $pid the game
    };
    // The desktop's destroying the window once hung the game for good in SDL's
    // teardown, in some tries only: it is asked three times.
    const end_case cases[] = {
        {"the window destroyed by the desktop", "xdotool windowclose $w"},
        {"the window destroyed by the desktop (again)", "xdotool windowclose $w"},
        {"the window destroyed by the desktop (a third time)", "xdotool windowclose $w"},
        {"the display connection killed", "xdotool windowkill $w"},
        {"a quit request (what a window close sends)", "kill -TERM $pid"},
    };
    for (const auto& c : cases) {
        const fs::path data = d / "data";
        fs::remove_all(data);
        fs::remove(d / "trace.jsonl");
        const std::string script =
            xvfb_on(d) + " " + MARELLE_BINARY + " --data-dir " + data.string() + " --trace " + (d / "trace.jsonl").string() +
            " --mode challenge --lvl 1 --screen game >/dev/null 2>" + (d / "err.txt").string() + " & pid=$!;"
            // The window shows, then frames run for a moment: the level's
            // start window is open (on a loaded machine the start-up alone
            // may take longer than a second, and the end is timed below).
            " w=$(timeout 60 xdotool search --sync --onlyvisible --name Marelle | tail -1);"
            " for i in $(seq 3000); do grep -q fenetre_start_niveau " + (d / "trace.jsonl").string() +
            " 2>/dev/null && break; sleep 0.02; done; sleep 0.3;"
            " t0=$(date +%s%N); " + c.action + ";"
            " for i in $(seq 600); do kill -0 $pid 2>/dev/null || break; sleep 0.02; done;"
            " echo took_ms=$(( ($(date +%s%N) - t0) / 1000000 ));"
            " kill -0 $pid 2>/dev/null && { kill -KILL $pid; echo stuck; };"
            " wait $pid; echo rc=$?; grep -v ALSA " + (d / "err.txt").string() + ";" + xvfb_off(d);
        const std::string out = sh("bash -c '" + script + "'");
        EXPECT_NE(out.find("rc=0"), std::string::npos) << c.what << "\n" << out;
        // Gone at once (well under a second on an idle machine; the bound is
        // loose for a loaded one): a hang was for good.
        const std::size_t took = out.find("took_ms=");
        ASSERT_NE(took, std::string::npos) << out;
        EXPECT_LT(std::stol(out.substr(took + 8)), 5000) << c.what << "\n" << out;
        std::ifstream in(d / "trace.jsonl");
        std::string line, last;
        int quits = 0;
        while (std::getline(in, line)) {
            last = line;
            quits += line.find("\"event\":\"quit\"") != std::string::npos;
        }
        EXPECT_EQ(quits, 1) << c.what;
        EXPECT_NE(last.find("\"event\":\"quit\""), std::string::npos) << c.what << ": " << last;
    }
    fs::remove_all(d);
}

// In a window the saves are replaced by a thread of their own: a run ended by
// --frames a moment after its stars were saved leaves on disk every value the
// game wrote, and the run it was playing.
TEST(window, the_frames_limit_ends_the_game_once_its_saves_are_on_disk) {
    if (const std::string why = cannot_run({"Xvfb"}); !why.empty()) GTEST_SKIP() << why;
    const fs::path d = fresh_dir("marelle-window-saves");
    const fs::path data = d / "data";
    // The built-in player wins level 1's stars within its first 800 frames.
    const std::string script =
        xvfb_on(d) + " timeout 120 " + MARELLE_BINARY + " --autoplay --seed 1 --mode challenge --lvl 1 --screen game --frames 800"
        " --data-dir " + data.string() + " --trace " + (d / "trace.jsonl").string() + " >/dev/null 2>&1; echo rc=$?;" +
        xvfb_off(d);
    const std::string out = sh("bash -c '" + script + "'");
    EXPECT_NE(out.find("rc=0"), std::string::npos) << out;

    // The last value the trace says for each key is the file's.
    std::ifstream in(d / "trace.jsonl");
    std::map<std::pair<std::string, std::string>, std::string> written;
    using marelle::test::trace_field;
    for (std::string line; std::getline(in, line);)
        if (line.find("\"event\":\"ini_write\"") != std::string::npos)
            written[{trace_field(line, "section"), trace_field(line, "key")}] = trace_field(line, "value");
    ASSERT_TRUE(written.count({"score", "nbre_etoiles1"})) << "no star won: nothing was saved";
    plat::ini_file_store file((data / "marelle.ini").string());
    file.open();
    for (const auto& [where, value] : written)
        EXPECT_EQ(file.read(where.first, where.second), value) << where.first << "/" << where.second;
    EXPECT_TRUE(fs::exists(data / "replays" / "last.jsonl"));
    fs::remove_all(d);
}

// A game in a window killed outright (SIGKILL, no handler runs) leaves each
// frame's events in its trace by the end of that frame: the start window's
// opening, a few hundred bytes into the trace, is on disk while the game
// runs, and the trace ends on a whole line.
TEST(window, a_killed_windows_trace_holds_its_last_frame) {
    if (const std::string why = cannot_run({"Xvfb"}); !why.empty()) GTEST_SKIP() << why;
    const fs::path d = fresh_dir("marelle-window-kill");
    const std::string trace = (d / "trace.jsonl").string();
    const std::string script =
        xvfb_on(d) + " " + MARELLE_BINARY + " --data-dir " + (d / "data").string() + " --trace " + trace +
        " --mode challenge --lvl 1 --screen game >/dev/null 2>&1 & pid=$!;"
        " for i in $(seq 600); do grep -q fenetre_start_niveau " + trace + " 2>/dev/null && break; sleep 0.02; done;"
        " kill -KILL $pid; wait $pid; echo rc=$?;" + xvfb_off(d);
    const std::string out = sh("bash -c '" + script + "'");
    EXPECT_NE(out.find("rc=137"), std::string::npos) << "the game was not running when killed\n" << out;
    std::ifstream in(trace, std::ios::binary);
    const std::string text(std::istreambuf_iterator<char>(in), {});
    EXPECT_NE(text.find("\"name\":\"fenetre_start_niveau\",\"action\":\"open\""), std::string::npos) << text;
    ASSERT_FALSE(text.empty());
    EXPECT_EQ(text.back(), '\n');
    EXPECT_EQ(text.substr(text.rfind('\n', text.size() - 2) + 1).back(), '\n');
    EXPECT_EQ(text[text.size() - 2], '}') << text;
    fs::remove_all(d);
}

// A keyboard alone, in a window, as xdotool types: from a fresh data folder
// the language, the menu, the map's first level, level 1 won with the lane
// keys, the score window's way back to the map and the map's to the menu.
TEST(window, the_keyboard_alone_plays_from_a_fresh_folder_to_a_won_level_and_back) {
    if (const std::string why = cannot_run({"Xvfb"}); !why.empty()) GTEST_SKIP() << why;
    // The driver is one X client of python3-xlib's (tools/xplay.py).
    if (std::system("/usr/bin/python3 -c 'import Xlib.ext.xtest' >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "needs python3-xlib";
    const fs::path d = fresh_dir("marelle-window-keys");
    const std::string out = sh("timeout 300 /usr/bin/python3 " MARELLE_SOURCE_DIR "/tests/e2e/keyboard_window.py " +
                               std::string(MARELLE_BINARY) + " " + d.string() + " 2>&1");
    EXPECT_NE(out.find("rc=0"), std::string::npos) << out;
    std::ifstream in(d / "trace.jsonl");
    using marelle::test::trace_field;
    std::vector<std::string> screens;
    int run_starts = 0, clouds = 0, losses = 0;
    std::string stars;
    for (std::string line; std::getline(in, line);) {
        const std::string event = trace_field(line, "event");
        if (event == "screen") screens.push_back(trace_field(line, "name"));
        run_starts += event == "run_start";
        clouds += event == "cloud";
        losses += event == "lose";
        if (const auto at = line.find("\"nbre_etoiles\":"); event == "star" && at != std::string::npos)
            stars += line.substr(at + 15, 1);
    }
    const std::vector<std::string> want = {"ini", "init_langue", "menu", "challenge_1", "game", "challenge_1", "menu"};
    EXPECT_EQ(screens, want);
    EXPECT_EQ(run_starts, 1);
    EXPECT_EQ(clouds, 1);
    EXPECT_EQ(losses, 0);
    EXPECT_EQ(stars, "123") << "the three stars of level 1, in turn";
    plat::ini_file_store file((d / "data" / "marelle.ini").string());
    file.open();
    EXPECT_EQ(file.read("score", "nbre_etoiles1"), "3");
    fs::remove_all(d);
}

}  // namespace
