// Cost of one save of the progress file as the game does it: open a full
// marelle.ini, change one key, close (which replaces the file and syncs).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdio>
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

// The start-up load of a hostile file: 100,000 keys in one section (868 KB,
// refused as no progress file), or as many keys or sections of one key as the
// largest file the reader takes holds (64 KiB), the game's keys at the end.
// Read as the start-up does, every key of the game once: what the first frame
// waits for, against a frame's 16.7 ms.
void BM_StoreLoadHostileFile(benchmark::State& state) {
    const int shape = static_cast<int>(state.range(0));
    const bool sections = shape == 2;
    const int count = shape == 0 ? 100000 : sections ? 5200 : 6300;
    const char* base = std::getenv("TMPDIR");
    std::string dir = std::string(base && *base ? base : "/tmp") + "/marelle-bench-XXXXXX";
    if (!::mkdtemp(dir.data())) {
        state.SkipWithError("no temp folder");
        return;
    }
    const std::string path = dir + "/marelle.ini";
    {
        std::string text = "[score]\n";
        for (int i = 0; i < count; ++i)
            text += sections ? "[s" + std::to_string(i) + "]\nk=1\n" : "k" + std::to_string(i) + "=1\n";
        text += "[score]\nchallenge1=3\n";
        std::FILE* f = std::fopen(path.c_str(), "wb");
        std::fwrite(text.data(), 1, text.size(), f);
        std::fclose(f);
        state.counters["file_kb"] = static_cast<double>(text.size()) / 1024.0;
    }
    for (auto _ : state) {
        plat::ini_file_store s(path);
        s.open();
        for (int i = 1; i <= 30; ++i) {
            benchmark::DoNotOptimize(s.read("score", "challenge" + std::to_string(i)));
            benchmark::DoNotOptimize(s.read("score", "nbre_etoiles" + std::to_string(i)));
        }
        if (shape != 0 && !s.read("score", "challenge1")) state.SkipWithError("the game's key was lost");
        s.close();
    }
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}
// 0: 100,000 keys; 1: the most keys in 64 KiB; 2: the most sections.
BENCHMARK(BM_StoreLoadHostileFile)->DenseRange(0, 2)->ArgNames({"shape"})->Unit(benchmark::kMillisecond);

}  // namespace
