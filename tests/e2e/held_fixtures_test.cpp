// The held boxes from the outside: recorded touch scripts (made by
// fixtures/make_held_fixtures.py) replayed by the headless game, each winning a
// block of long, sideways or reverse boxes or losing it in one of the ways the
// girl tells apart.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct held_fixture_case {
    int block;
    const char* fixture;
    int lose_code;  // -1: the block is won
    const char* erreur;
};

const held_fixture_case cases[] = {
    {26, "held_26_win", -1, ""},
    {26, "held_26_wrong_press", 0, "0"},
    {26, "held_26_relache_trop_tot", 0, "relache_trop_tot"},
    {26, "held_26_sortie_chemin", 0, "sortie_chemin"},
    {26, "held_26_not_together", 5, "0"},
    {26, "held_26_missed", 6, "0"},
    {97, "held_97_win", -1, ""},
    {97, "held_97_wrong_press", 0, "0"},
    {97, "held_97_relache_trop_tot", 0, "relache_trop_tot"},
    {97, "held_97_sortie_chemin", 0, "sortie_chemin"},
    {97, "held_97_missed", 6, "0"},
    {160, "held_160_win", -1, ""},
    {160, "held_160_wrong_press", 0, "0"},
    {160, "held_160_relache_trop_tot", 0, "relache_trop_tot"},
    {160, "held_160_sortie_chemin", 0, "sortie_chemin"},
    {160, "held_160_not_together", 5, "0"},
    {160, "held_160_missed", 6, "0"},
    // Three paths held by still fingers: the slide shown in screenshots, until a finger leaves its path.
    {112, "held_112_held_still", 0, "sortie_chemin"},
};

std::vector<std::string> lines_with(const std::vector<std::string>& lines, const std::string& needle) {
    std::vector<std::string> out;
    for (const auto& l : lines)
        if (l.find(needle) != std::string::npos) out.push_back(l);
    return out;
}

// Plays the fixture on the block and returns the trace's lines.
std::vector<std::string> replay(const held_fixture_case& c) {
    const fs::path dir = fs::temp_directory_path() /
                         ("marelle-held-" + std::string(c.fixture) + "-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path trace = dir / "trace.jsonl";
    const std::string cmd = std::string(MARELLE_BINARY) +
                            " --headless --mode challenge --lvl 1 --screen game --seed 1 --blocks " +
                            std::to_string(c.block) + ",0 --input " + MARELLE_SOURCE_DIR +
                            "/tests/e2e/fixtures/" + c.fixture + ".jsonl --trace " + trace.string() +
                            " --data-dir " + (dir / "data").string() + " > " + (dir / "out.txt").string() + " 2>&1";
    const int st = std::system(cmd.c_str());
    EXPECT_TRUE(WIFEXITED(st) && WEXITSTATUS(st) == 0) << cmd;
    std::vector<std::string> lines;
    std::ifstream in(trace);
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    fs::remove_all(dir);
    return lines;
}

}  // namespace

TEST(held_fixtures, each_script_wins_its_block_or_loses_it_the_expected_way) {
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fixture);
        const auto trace = replay(c);
        ASSERT_FALSE(lines_with(trace, "\"event\":\"run_start\"").empty());
        const auto loses = lines_with(trace, "\"event\":\"lose\"");
        if (c.lose_code < 0) {
            EXPECT_TRUE(loses.empty()) << (loses.empty() ? "" : loses[0]);
            for (int ligne : {2, 3, 4})
                EXPECT_EQ(lines_with(trace, "\"event\":\"step\",\"ligne\":" + std::to_string(ligne) + ",").size(), 1u)
                    << "row " << ligne;
            EXPECT_EQ(lines_with(trace, "\"event\":\"cloud\"").size(), 1u);
            // Both held boxes were won by their lift, none waited in a pending hold.
            EXPECT_EQ(lines_with(trace, "\"name\":\"snd_pas_releve\",\"action\":\"play\"").size(), 2u);
        } else {
            ASSERT_EQ(loses.size(), 1u);
            EXPECT_NE(loses[0].find("\"code\":" + std::to_string(c.lose_code) + ","), std::string::npos) << loses[0];
            EXPECT_NE(loses[0].find("\"erreur\":\"" + std::string(c.erreur) + "\""), std::string::npos) << loses[0];
            EXPECT_TRUE(lines_with(trace, "\"event\":\"cloud\"").empty());
        }
    }
}
