// Whole runs played by the built-in player give the very same trace, byte for
// byte, as the recorded ones: every challenge level at every difficulty up to
// its win and a while after, and a long child run. The fixture holds one hash
// per run (64-bit FNV-1a over the trace's lines, each ended by a newline).
//
// A change that alters a rule on purpose alters these traces too; after
// checking the new behaviour, record the hashes again with
//   MARELLE_RECORD_TRACE_HASHES=1 build/tests/test_e2e --gtest_filter='trace_hashes.*'
// which rewrites tests/e2e/fixtures/trace_hashes.txt.
#include <gtest/gtest.h>

#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "app/session.h"
#include "platform/null/memory_store.h"
#include "platform/null/null_audio.h"
#include "platform/null/null_draw.h"
#include "platform/null/recording_services.h"

namespace {

const char* const fixture_path = MARELLE_SOURCE_DIR "/tests/e2e/fixtures/trace_hashes.txt";

struct fnv1a {
    std::uint64_t h = 14695981039346656037ull;
    void add(const std::string& s) {
        for (unsigned char c : s) h = (h ^ c) * 1099511628211ull;
        h = (h ^ '\n') * 1099511628211ull;
    }
};

// Plays the run and returns the hash of its trace.
std::uint64_t run_hash(marelle::app::options o, long after_cloud, long max_frames) {
    plat::null_draw draw;
    plat::null_audio audio;
    plat::memory_store store;
    plat::recording_services services;
    o.headless = true;
    o.autoplay = true;
    o.screen = "game";
    o.assets = MARELLE_ASSET_DIR;
    marelle::app::session s(o, {&draw, &audio, &store, &services}, 720, 1280);
    fnv1a hash;
    s.runtime.trace.add_sink([&](const std::string& line) { hash.add(line); });
    const std::string err = s.boot();
    EXPECT_TRUE(err.empty()) << err;
    bool won = false;
    long left = after_cloud;
    s.runtime.trace.add_sink([&](const std::string& line) {
        if (line.find("\"event\":\"cloud\"") != std::string::npos) won = true;
    });
    for (long f = 0; f < max_frames && !s.ended() && (!won || left-- > 0); ++f) s.step();
    return hash.h;
}

std::string hash_text(std::uint64_t h) {
    char buf[20];
    std::snprintf(buf, sizeof buf, "%016" PRIx64, h);
    return buf;
}

// Every run by name with its hash, in the fixture's order.
std::map<std::string, std::string> played_runs() {
    std::map<std::string, std::string> out;
    for (int lvl = 1; lvl <= 29; ++lvl)
        for (int d = 0; d <= 2; ++d) {
            marelle::app::options o;
            o.mode = "challenge";
            o.lvl = lvl;
            o.difficulty = d;
            out["level_" + std::to_string(lvl) + "_difficulty_" + std::to_string(d)] =
                hash_text(run_hash(o, 180, 30000));
        }
    marelle::app::options o;
    o.mode = "child";
    out["child_20000_frames"] = hash_text(run_hash(o, 0, 20000));
    return out;
}

TEST(trace_hashes, whole_runs_trace_as_recorded) {
    const auto runs = played_runs();
    if (std::getenv("MARELLE_RECORD_TRACE_HASHES")) {
        std::ofstream out(fixture_path);
        for (const auto& [name, h] : runs) out << name << ' ' << h << '\n';
        GTEST_SKIP() << "recorded " << fixture_path;
    }
    std::ifstream in(fixture_path);
    ASSERT_TRUE(in) << fixture_path;
    std::map<std::string, std::string> recorded;
    std::string name, h;
    while (in >> name >> h) recorded[name] = h;
    ASSERT_EQ(recorded.size(), runs.size()) << "the fixture names other runs than these";
    for (const auto& [run, hash] : runs) EXPECT_EQ(recorded[run], hash) << run << " traces differently";
}

}  // namespace
