// The game killed at random moments, many of them inside its saves (on a
// real disk a save waits for fsync far longer than a frame takes): after
// every kill the progress file is one whole document, never a cut or mixed
// one, it keeps every key it had, and no level's stars fall.
//
// MARELLE_KILLS sets the kills of each of the four streams (default 50, 20
// in the sanitizer build).
#include <gtest/gtest.h>
#include <signal.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "../support/shell_command.h"
#include "platform/files/ini_file_store.h"

namespace fs = std::filesystem;

namespace {

struct stream_result {
    int kills = 0, inside_saves = 0, saved_runs = 0;
    std::vector<std::string> faults;
};

pid_t start_game(const std::string& dir, int lvl) {
    const std::string l = std::to_string(lvl);
    std::vector<std::string> args{MARELLE_BINARY, "--headless", "--autoplay", "--mode", "challenge", "--lvl", l,
                                  "--screen", "game", "--frames", "3000", "--data-dir", dir};
    return marelle::test::start_quiet(std::move(args));
}

std::string slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Whole lines only: section headers, key=value lines and the blank lines between sections.
bool whole_document(const std::string& text) {
    if (text.empty()) return false;
    if (text.back() != '\n') return false;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t end = text.find('\n', at);
        const std::string line = text.substr(at, end - at);
        at = end + 1;
        if (line.empty()) continue;
        if (line.front() == '[' ? line.back() != ']' : line.find('=') == std::string::npos) return false;
    }
    return true;
}

void run_stream(int id, int kills, const fs::path& base, stream_result& out) {
    std::mt19937 rng(static_cast<unsigned>(std::random_device{}()) ^ static_cast<unsigned>(id));
    const fs::path dir = base / ("stream" + std::to_string(id));
    const std::string path = (dir / "marelle.ini").string();
    auto fault = [&](const std::string& what) { out.faults.push_back("stream " + std::to_string(id) + ": " + what); };

    // How long a whole run takes here, saves included: kills fall inside it.
    fs::create_directories(dir);
    const auto t0 = std::chrono::steady_clock::now();
    const pid_t first = start_game((base / ("timing" + std::to_string(id))).string(), 1);
    int st = 0;
    if (first < 0 || waitpid(first, &st, 0) != first || !WIFEXITED(st) || WEXITSTATUS(st) != 0)
        return fault("an unkilled run failed");
    // A slow disk makes whole runs long; past 600 ms a kill still falls in
    // the saves often enough and the test stays short.
    const double run_ms =
        std::min(600.0, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());

    std::array<double, 31> stars{};
    std::set<std::string> keys;
    for (int k = 0; k < kills; ++k) {
        const int lvl = k % 29 + 1;
        if (lvl == 1 && k > 0) {  // every level has its stars: a new player
            fs::remove_all(dir);
            fs::create_directories(dir);
            stars.fill(0);
            keys.clear();
        }
        const pid_t pid = start_game(dir.string(), lvl);
        if (pid < 0) return fault("cannot start the game");
        std::this_thread::sleep_for(std::chrono::microseconds(
            std::uniform_int_distribution<long>(0, static_cast<long>(run_ms * 1000))(rng)));
        ::kill(pid, SIGKILL);
        waitpid(pid, &st, 0);
        if (WIFSIGNALED(st)) ++out.kills;
        else ++out.saved_runs;
        // A temporary left behind: the kill fell between its creation and its rename.
        for (const auto& e : fs::directory_iterator(dir))
            if (e.path().filename().string().rfind("marelle.ini.tmp.", 0) == 0) {
                ++out.inside_saves;
                break;
            }
        if (!fs::exists(path)) {
            if (!keys.empty()) fault("the file vanished after kill " + std::to_string(k));
            continue;
        }
        const std::string text = slurp(path);
        if (!whole_document(text)) return fault("a broken file after kill " + std::to_string(k) + ":\n" + text);
        plat::ini_file_store s(path);
        s.open();
        if (s.unreadable()) return fault("an unreadable file after kill " + std::to_string(k));
        std::set<std::string> now;
        for (std::size_t at = 0; at < text.size();) {
            const std::size_t end = text.find('\n', at);
            const std::string line = text.substr(at, end - at);
            at = end + 1;
            if (!line.empty() && line.front() != '[') now.insert(line.substr(0, line.find('=')));
        }
        for (const auto& kk : keys)
            if (!now.count(kk)) return fault("key " + kk + " lost after kill " + std::to_string(k));
        keys = now;
        for (int n = 1; n <= 30; ++n) {
            const auto v = s.read("score", "nbre_etoiles" + std::to_string(n));
            if (!v) continue;
            const double got = std::atof(v->c_str());
            if (got < 0 || got > 3) return fault("nbre_etoiles" + std::to_string(n) + "=" + *v);
            if (got < stars[static_cast<std::size_t>(n)])
                return fault("the stars of level " + std::to_string(n) + " fell after kill " + std::to_string(k));
            stars[static_cast<std::size_t>(n)] = got;
        }
    }
}

TEST(kill, a_game_killed_anywhere_leaves_whole_progress_whose_stars_never_fall) {
    const char* env = std::getenv("MARELLE_KILLS");
#ifdef __SANITIZE_ADDRESS__
    const int fallback = 20;  // a sanitized game starts slowly; the plain build kills more often
#else
    const int fallback = 50;
#endif
    const int kills = env && *env ? std::atoi(env) : fallback;
    const fs::path base = fs::temp_directory_path() / ("marelle-kill-" + std::to_string(getpid()));
    fs::remove_all(base);
    fs::create_directories(base);
    std::array<stream_result, 4> results;
    std::vector<std::thread> streams;
    for (int i = 0; i < 4; ++i) streams.emplace_back(run_stream, i, kills, base, std::ref(results[static_cast<std::size_t>(i)]));
    for (auto& t : streams) t.join();
    int total = 0, inside = 0, whole = 0;
    for (const auto& r : results) {
        for (const auto& f : r.faults) ADD_FAILURE() << f;
        total += r.kills;
        inside += r.inside_saves;
        whole += r.saved_runs;
    }
    std::printf("%d kills, %d of them inside a save (a temporary left behind), %d runs ended before their kill\n",
                total, inside, whole);
    EXPECT_GT(total, 0);
    fs::remove_all(base);
}

}  // namespace
