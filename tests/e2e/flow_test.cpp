// The game as a player meets it, from a fresh data folder: the language flags,
// the menu, a baby-mode run lost at once, home, the options window through the
// three languages, the reset, the quit screen and "No. Bye bye!". The script
// was recorded by fixtures/record_flow.py.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "../support/shell_command.h"

namespace fs = std::filesystem;

namespace {

// One trace line in short: the event and the fields that tell it apart.
std::string brief(const std::string& line) {
    auto field = [&](const char* k) {
        const std::string key = std::string("\"") + k + "\":";
        auto at = line.find(key);
        if (at == std::string::npos) return std::string();
        at += key.size();
        if (line[at] == '"') return line.substr(at + 1, line.find('"', at + 1) - at - 1);
        return line.substr(at, line.find_first_of(",}", at) - at);
    };
    const std::string e = field("event");
    if (e == "screen") return "screen " + field("name");
    if (e == "transition") return "transition " + field("fade") + " " + field("room_dest") + field("screen");
    if (e == "sound") return "sound " + field("name") + " " + field("action");
    if (e == "ini_write") return "write " + field("key") + "=" + field("value");
    return e;
}

TEST(flow, a_player_goes_through_every_menu_screen_and_leaves) {
    const fs::path d = marelle::test::fresh_temp_dir("marelle-e2e-flow");
    const std::string cmd = std::string(MARELLE_BINARY) + " --headless --seed 1 --frames 5000 --data-dir " +
                            d.string() + " --input " + MARELLE_SOURCE_DIR "/tests/e2e/fixtures/flow.jsonl --trace " +
                            (d / "trace.jsonl").string() + " 2>&1";
    const auto [status, out] = marelle::test::run_command(cmd);
    ASSERT_EQ(status, 0) << out;

    std::vector<std::string> trace;
    std::ifstream in(d / "trace.jsonl");
    for (std::string l; std::getline(in, l);) trace.push_back(brief(l));
    ASSERT_FALSE(trace.empty());
    EXPECT_EQ(trace.back(), "quit");

    // These, in this order, with anything else between them.
    const std::vector<std::string> expected = {
        "screen ini",
        "screen init_langue",
        "write langue=anglais",
        "sound clic_1 play",
        "transition out 2",
        "screen menu",
        "transition in menu",
        "sound cour_recre stop",
        "sound musique stop",
        "sound musique loop",
        "transition out 4",
        "sound musique stop",
        "sound snd_bruit_bois play",
        "screen game",
        "transition in game",
        "run_start",
        "lose",
        "write child=0",
        "transition out 2",
        "screen menu",
        "transition in menu",
        "sound musique loop",
        "sound snd_bruit_bois play",
        "write langue=anglais",
        "sound clic_1 play",
        "write langue=chinois",
        "write langue=francais",
        "write challenge=1",
        "write challenge1=0",
        "write nbre_etoiles1=0",
        "write nbre_etoiles30=0",
        "transition out 5",
        "screen room_quitter",
        "transition in room_quitter",
        "quit",
    };
    std::size_t at = 0;
    for (const auto& want : expected) {
        while (at < trace.size() && trace[at] != want) ++at;
        ASSERT_LT(at, trace.size()) << "missing, or out of order: " << want;
        ++at;
    }
    // The start-up reaches the language screen without a fade.
    for (const auto& t : trace) {
        if (t == "screen init_langue") break;
        EXPECT_EQ(t.rfind("transition", 0), std::string::npos) << t;
    }
    // Every write is on disk when the process has ended.
    std::ifstream ini(d / "marelle.ini");
    const std::string saved{std::istreambuf_iterator<char>(ini), std::istreambuf_iterator<char>()};
    EXPECT_NE(saved.find("langue=francais"), std::string::npos) << saved;
    EXPECT_NE(saved.find("nbre_etoiles30=0"), std::string::npos) << saved;
    fs::remove_all(d);
}

}  // namespace
