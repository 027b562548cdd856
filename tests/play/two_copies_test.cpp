// Two copies of the game on one data folder, run at the same time: each
// round starts two headless games, each either fed seeded random touches
// from some screen or winning stars with the built-in player, and after
// the round the progress file must parse, hold stars 0 to 3, and keep every
// star, best score and unlocked chapter at least where the file had it or
// either copy wrote it (unless a copy confirmed the reset, which alone
// writes level 30).
//
// MARELLE_RANDOM_PLAY_FRAMES sizes it (a twentieth of it a random run, default
// 34000), MARELLE_RANDOM_PLAY_SEED seeds it (default 1).
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "../support/shell_command.h"
#include "../support/trace_lines.h"
#include "platform/files/ini_file_store.h"

namespace fs = std::filesystem;

namespace {

long env_number(const char* name, long def) {
    const char* v = std::getenv(name);
    return v && *v ? std::strtol(v, nullptr, 10) : def;
}

// The keys whose value only rises while nobody resets: stars, best scores, the unlocked chapter.
std::vector<std::pair<std::string, std::string>> rising_keys() {
    std::vector<std::pair<std::string, std::string>> keys{{"level", "challenge"}, {"score", "child"}};
    for (int n = 1; n <= 30; ++n) {
        keys.emplace_back("score", "challenge" + std::to_string(n));
        keys.emplace_back("score", "nbre_etoiles" + std::to_string(n));
    }
    return keys;
}

// A touch script of seeded random play: taps, rapid presses, holds and drags
// of one to four fingers, on and just off the display, now and then the game
// taken away for a while.
void write_random_script(const std::string& path, std::mt19937& rng, long frames) {
    auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };
    auto real = [&](double a, double b) { return std::uniform_real_distribution<double>(a, b)(rng); };
    std::ofstream out(path);
    long f = 1 + pick(30);
    while (f < frames) {
        if (pick(40) == 0) {
            const long back = f + 1 + pick(120);
            out << "{\"frame\":" << f << ",\"focus\":false}\n{\"frame\":" << back << ",\"focus\":true}\n";
            f = back + 1 + pick(10);
            continue;
        }
        const int fingers = 1 + (pick(4) == 0 ? pick(4) : 0);
        const int hold = pick(5) == 0 ? 20 + pick(200) : 1 + pick(12);
        const bool drag = pick(4) == 0;
        double x[4], y[4];
        for (int i = 0; i < fingers; ++i) {
            const bool off = pick(10) == 0;
            x[i] = off ? real(-150, 918) : real(0, 768);
            y[i] = off ? real(-150, 1515) : real(0, 1365);
        }
        const int steps = drag ? 1 + hold / 4 : 1;
        for (int s = 0; s < steps; ++s) {
            out << "{\"frame\":" << f + s * (hold / steps) << ",\"touch\":[";
            for (int i = 0; i < fingers; ++i) {
                if (i) out << ",";
                out << "[" << i << "," << x[i] << "," << y[i] + (drag ? s * 12.0 : 0.0) << "]";
            }
            out << "]}\n";
        }
        f += hold;
        out << "{\"frame\":" << f << ",\"touch\":[]}\n";
        f += 1 + pick(25);
    }
}

struct written {
    std::map<std::string, double> highest;  // section/key -> the highest value written
    bool reset = false;
};

// The progress writes a game's trace shows.
written read_trace(const std::string& path) {
    written w;
    std::ifstream in(path);
    using marelle::test::trace_field;
    for (std::string line; std::getline(in, line);) {
        if (line.find("\"event\":\"ini_write\"") == std::string::npos) continue;
        const std::string section = trace_field(line, "section"), key = trace_field(line, "key");
        if (section == "score" && key == "nbre_etoiles30") w.reset = true;
        if (section != "score" && section != "level") continue;
        const double v = std::strtod(trace_field(line, "value").c_str(), nullptr);
        auto& best = w.highest[section + "/" + key];
        best = std::max(best, v);
    }
    return w;
}

TEST(two_copies, random_play_and_won_stars_in_two_games_on_one_file_never_lose_progress) {
    const long frames = std::max(200L, env_number("MARELLE_RANDOM_PLAY_FRAMES", 34000) / 20);
    const unsigned seed = static_cast<unsigned>(env_number("MARELLE_RANDOM_PLAY_SEED", 1));
    const fs::path dir = fs::temp_directory_path() / ("marelle-two-copies-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "data");
    const std::string data = (dir / "data").string(), ini = (dir / "data" / "marelle.ini").string();
    std::mt19937 rng(seed);
    const char* screens[] = {"", "menu", "challenge_1", "game", "room_end"};
    const char* modes[] = {"challenge", "child", "normal"};
    std::map<std::string, double> floor;  // what the file or either copy reached
    int wins = 0, randoms = 0, resets = 0;
    constexpr int rounds = 8;
    for (int round = 0; round < rounds; ++round) {
        std::vector<pid_t> pids;
        std::vector<std::string> traces, what;
        for (int copy = 0; copy < 2; ++copy) {
            const std::string tag = std::to_string(round) + "-" + std::to_string(copy);
            const std::string trace = (dir / ("trace" + tag + ".jsonl")).string();
            std::vector<std::string> args{MARELLE_BINARY, "--headless", "--data-dir", data, "--trace", trace,
                                          "--seed", std::to_string(seed * 100 + static_cast<unsigned>(round * 2 + copy))};
            // Every other game wins stars, so that both copies save stars in most rounds.
            if ((round + copy) % 2 == 0 || std::uniform_int_distribution<int>(0, 3)(rng) == 0) {
                const std::string lvl = std::to_string(1 + std::uniform_int_distribution<int>(0, 6)(rng));
                args.insert(args.end(), {"--autoplay", "--mode", "challenge", "--lvl", lvl, "--screen", "game",
                                         "--frames", "3000"});
                what.push_back("level " + lvl + " won by the built-in player");
                ++wins;
            } else {
                const std::string script = (dir / ("touches" + tag + ".jsonl")).string();
                write_random_script(script, rng, frames);
                const char* screen = screens[std::uniform_int_distribution<int>(0, 4)(rng)];
                const char* mode = modes[std::uniform_int_distribution<int>(0, 2)(rng)];
                args.insert(args.end(), {"--input", script, "--frames", std::to_string(frames), "--mode", mode,
                                         "--lvl", std::to_string(1 + round % 5)});
                if (*screen) args.insert(args.end(), {"--screen", screen});
                what.push_back(std::string("random touches in ") + mode + " from " + (*screen ? screen : "the start-up") +
                               " (" + script + ")");
                ++randoms;
            }
            traces.push_back(trace);
            pids.push_back(marelle::test::start_quiet(args));
            ASSERT_GE(pids.back(), 0) << "cannot start " << MARELLE_BINARY;
        }
        const std::string where = "round " + std::to_string(round) + ": " + what[0] + " and " + what[1];
        for (const pid_t pid : pids) {
            int st = 0;
            ASSERT_EQ(waitpid(pid, &st, 0), pid);
            EXPECT_TRUE(WIFEXITED(st) && WEXITSTATUS(st) == 0) << where << ": a game failed, status " << st;
        }
        bool reset = false;
        for (const auto& t : traces) {
            const written w = read_trace(t);
            reset = reset || w.reset;
            if (!w.reset)
                for (const auto& [k, v] : w.highest) floor[k] = std::max(floor[k], v);
        }
        if (reset) {
            floor.clear();  // a reset in one copy may come before or after the other's wins
            ++resets;
        }
        if (!fs::exists(ini)) {
            ASSERT_TRUE(floor.empty()) << where << ": progress was saved, yet no file";
            continue;
        }
        plat::ini_file_store file(ini);
        file.open();
        ASSERT_FALSE(file.unreadable()) << where;
        for (const auto& [section, key] : rising_keys()) {
            const std::string k = section + "/" + key;
            const auto v = file.read(section, key);
            if (!v) {
                ASSERT_EQ(floor[k], 0) << where << ": " << k << " lost";
                continue;
            }
            char* end = nullptr;
            const double got = std::strtod(v->c_str(), &end);
            ASSERT_TRUE(!v->empty() && end && *end == '\0') << where << ": " << k << "=" << *v;
            if (key.rfind("nbre_etoiles", 0) == 0) {
                ASSERT_TRUE(got >= 0 && got <= 3) << where << ": " << k << "=" << *v;
            }
            ASSERT_GE(got, floor[k]) << where << ": " << k << " fell";
            floor[k] = got;
        }
    }
    int stars = 0;
    for (int n = 1; n <= 30; ++n) stars += static_cast<int>(floor["score/nbre_etoiles" + std::to_string(n)]);
    std::printf("%d rounds of two games: %d wins by the built-in player, %d random runs of %ld frames, %d resets; "
                "%d stars stored at the end\n",
                rounds, wins, randoms, frames, resets, stars);
    EXPECT_GT(stars, 0);
    fs::remove_all(dir);
}

}  // namespace
