// Cost of one save of the progress file as the game does it: open a full
// marelle.ini, change one key, close (which replaces the file and syncs).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "platform/files/ini_file_store.h"

namespace {

void fill_like_a_played_game(const std::string& path) {
    plat::ini_file_store s(path);
    s.open();
    s.write("langue", "langue", "fr");
    s.write("difficulte", "challenge", "2");
    s.write("level", "challenge", "17");
    for (int i = 1; i <= 30; ++i) {
        s.write("score", "challenge" + std::to_string(i), std::to_string(1000 + 37 * i));
        s.write("score", "nbre_etoiles" + std::to_string(i), std::to_string(i % 4));
    }
    s.write("score", "child", "1");
    s.close();
}

// A fresh temporary folder holding the file of a played game; empty on failure.
std::string played_game_folder() {
    const char* base = std::getenv("TMPDIR");
    std::string dir = std::string(base && *base ? base : "/tmp") + "/marelle-bench-XXXXXX";
    if (!::mkdtemp(dir.data())) return {};
    fill_like_a_played_game(dir + "/marelle.ini");
    return dir;
}

void BM_StoreWriteOneKey(benchmark::State& state) {
    const std::string dir = played_game_folder();
    if (dir.empty()) {
        state.SkipWithError("no temp folder");
        return;
    }
    const std::string path = dir + "/marelle.ini";
    long n = 0;
    for (auto _ : state) {
        plat::ini_file_store s(path);
        s.open();
        // A new value each time, as a finished level would write.
        s.write("score", "challenge12", std::to_string(++n));
        if (!s.close()) state.SkipWithError("save failed");
    }
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}
BENCHMARK(BM_StoreWriteOneKey)->Unit(benchmark::kMicrosecond);

// Opening and reading with no save: the share of a save that is not syncing.
void BM_StoreOpenAndReadAll(benchmark::State& state) {
    const std::string dir = played_game_folder();
    if (dir.empty()) {
        state.SkipWithError("no temp folder");
        return;
    }
    const std::string path = dir + "/marelle.ini";
    for (auto _ : state) {
        plat::ini_file_store s(path);
        s.open();
        for (int i = 1; i <= 30; ++i) benchmark::DoNotOptimize(s.read("score", "challenge" + std::to_string(i)));
        s.close();
    }
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}
BENCHMARK(BM_StoreOpenAndReadAll)->Unit(benchmark::kMicrosecond);

}  // namespace
