// Saves off the frame: a value written as it was saves nothing, a frame's
// writes are one replace, a writer thread keeps the order of the saves and
// never loses one, the game's end waits for the disk, and a save that fails
// in the writer is still said and tried again.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "app/session.h"
#include "engine/store.h"
#include "engine/trace.h"
#include "game/etat_global.h"
#include "platform/files/file_writer.h"
#include "platform/files/ini_file_store.h"
#include "platform/null/null_audio.h"
#include "platform/null/null_draw.h"
#include "platform/null/recording_services.h"
#include "progress_fixture.h"

namespace {

using namespace progress_fixture;
using plat::file_writer;
using plat::ini_file_store;

// A writer whose replaces are real, counted, logged and as slow as asked.
struct logged_writer {
    std::mutex m;
    std::vector<std::string> log;  // "path=contents" of each replace, in order
    std::atomic<int> replaces{0};
    std::atomic<int> delay_ms{0};
    std::atomic<bool> failing{false};
    std::atomic<int> started{0};
    // Last, so that it is destroyed first, writing what it holds while the log is there.
    file_writer writer{[this](const std::string& path, const std::string& contents, std::string* fault) {
        ++started;
        std::this_thread::sleep_for(std::chrono::milliseconds(delay_ms.load()));
        ++replaces;
        {
            std::lock_guard lock(m);
            log.push_back(std::filesystem::path(path).filename().string() + "=" + contents);
        }
        if (failing) {
            if (fault) *fault = "the disk is full";
            return false;
        }
        return plat::replace_file(path, contents, fault);
    }};
};

// What identifies one version of a file on disk: a replace makes a new inode.
struct version {
    ino_t ino = 0;
    long long mtime_ns = 0;
    bool operator==(const version&) const = default;
};
version version_of(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return {};
    return {st.st_ino, static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec};
}

TEST(WriteBehind, AValueWrittenAsItWasSavesNothing) {
    for (const bool behind : {false, true}) {
        SCOPED_TRACE(behind ? "with a writer thread" : "in the frame");
        scratch_dir dir;
        const std::string path = dir / "marelle.ini";
        logged_writer lw;
        ini_file_store file(path, behind ? &lw.writer : nullptr);
        auto save = [&](const std::vector<std::pair<std::string, std::string>>& writes) {
            file.open();
            for (const auto& [k, v] : writes) file.write("score", k, v);
            const bool ok = file.close();
            file.wait();
            return ok;
        };
        ASSERT_TRUE(save({{"challenge1", "120"}, {"nbre_etoiles1", "2"}}));
        const version first = version_of(path);
        const int replaces = lw.replaces;
        // The same values again, one of them written twice: the file is left alone.
        ASSERT_TRUE(save({{"nbre_etoiles1", "2"}, {"challenge1", "120"}, {"challenge1", "120"}}));
        EXPECT_EQ(version_of(path), first);
        EXPECT_EQ(lw.replaces, replaces);
        // A value changed and changed back before the close: the file holds it
        // (replaced again or not, whichever the way of saving finds cheaper).
        ASSERT_TRUE(save({{"challenge1", "121"}, {"challenge1", "120"}}));
        EXPECT_EQ(slurp(path), "[score]\nchallenge1=120\nnbre_etoiles1=2\n");
    }
}

TEST(WriteBehind, TheWriterKeepsTheOrderOfTheSavesAndOnlyTheNewestOfAFile) {
    scratch_dir dir;
    const std::string a = dir / "a.txt", b = dir / "b.txt", c = dir / "c.txt";
    {
        logged_writer lw;
        lw.delay_ms = 30;
        lw.writer.submit(a, "1");
        // The first replace is under way before the others come.
        while (lw.started == 0) std::this_thread::yield();
        lw.writer.submit(b, "1");
        lw.writer.submit(a, "2");
        lw.writer.submit(c, "1");
        lw.writer.submit(a, "3");  // takes the place of a=2, after c=1
        // A read meanwhile sees the newest save, not the disk.
        EXPECT_EQ(lw.writer.unwritten(a), "3");
        EXPECT_EQ(lw.writer.unwritten(b), "1");
        lw.writer.wait();
        EXPECT_EQ(lw.log, (std::vector<std::string>{"a.txt=1", "b.txt=1", "c.txt=1", "a.txt=3"}));
        EXPECT_FALSE(lw.writer.unwritten(a));
        EXPECT_EQ(slurp(a), "3");
        EXPECT_EQ(slurp(b), "1");
        EXPECT_EQ(lw.writer.last_outcome(a).done, 2u);
        EXPECT_TRUE(lw.writer.last_outcome(a).ok);
    }
    {
        // The progress file and the kept files share the one queue; a kept
        // file reads back as last saved while its replace still waits.
        logged_writer lw;
        lw.delay_ms = 30;
        ini_file_store file(dir / "marelle.ini", &lw.writer);
        file.open();
        file.write("score", "child", "7");
        file.close();
        ASSERT_TRUE(file.save_file("replays/last.jsonl", "{\"run\":1}\n"));
        EXPECT_EQ(file.load_file("replays/last.jsonl"), "{\"run\":1}\n");
        EXPECT_FALSE(std::filesystem::exists(dir / "replays/last.jsonl"));
    }
    // Destroyed, the writer wrote what it still held.
    EXPECT_EQ(slurp(dir / "replays/last.jsonl"), "{\"run\":1}\n");
    EXPECT_EQ(slurp(dir / "marelle.ini"), "[score]\nchild=7\n");
}

TEST(WriteBehind, AFailedReplaceOffTheFrameIsSaidOnceAndTriedAgain) {
    scratch_dir dir;
    const std::string path = dir / "marelle.ini";
    logged_writer lw;
    lw.failing = true;
    eng::trace tr;
    tr.record_all(true);
    ini_file_store file(path, &lw.writer);
    eng::store st(tr);
    st.set_backend(&file);
    auto frame = [&](const std::string& key, double v) {
        st.begin_frame();
        st.open();
        st.write_real("score", key, v);
        st.close();
        st.end_frame();
    };
    auto said = [&] {
        int n = 0;
        for (const auto& e : tr.recorded()) n += e.find("\"event\":\"save_error\"") != std::string::npos;
        return n;
    };
    testing::internal::CaptureStderr();
    frame("challenge1", 3);
    st.flush();
    frame("nbre_etoiles1", 2);
    st.flush();
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(st.failing());
    EXPECT_EQ(said(), 1);
    EXPECT_NE(err.find("cannot save to " + path + ": the disk is full"), std::string::npos) << err;
    EXPECT_EQ(err.find("marelle:", err.find("marelle:") + 1), std::string::npos) << "said once: " << err;
    EXPECT_FALSE(std::filesystem::exists(path));

    // The disk has room again: the next save holds every change, silently.
    lw.failing = false;
    testing::internal::CaptureStderr();
    frame("child", 9);
    st.flush();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_FALSE(st.failing());
    EXPECT_EQ(said(), 1);
    EXPECT_EQ(slurp(path), "[score]\nchallenge1=3\nnbre_etoiles1=2\nchild=9\n");
}

// The frame in which the first star of level 1 is won, played with a slow
// writer: its writes (the stars, the best score, the chapter check) are one
// replace that the frame does not wait for, and the game's end waits for it.
TEST(WriteBehind, TheStarFrameIsOneReplaceAndTheEndWaitsForTheDisk) {
    scratch_dir dir;
    const std::string path = dir / "marelle.ini";
    logged_writer lw;
    ini_file_store file(path, &lw.writer);
    plat::null_draw draw;
    plat::null_audio audio;
    plat::recording_services services;
    marelle::app::options o;
    o.headless = true;
    o.mode = "challenge";
    o.lvl = 1;
    o.screen = "game";
    o.blocks = {240, 241, 0};
    o.trace = dir / "trace.jsonl";
    marelle::app::session s(o, {&draw, &audio, &file, &services}, 720, 1280);
    ASSERT_EQ(s.boot(), "");
    marelle::app::touch_set press = {{0, 384, 880}}, none, star = {{0, 384, 690}};
    s.step();
    s.step(&press);
    s.step(&none);
    file.wait();
    auto progress_saves = [&] {
        std::lock_guard lock(lw.m);
        return std::count_if(lw.log.begin(), lw.log.end(), [](const std::string& l) { return l.starts_with("marelle.ini="); });
    };
    const auto before = progress_saves();
    lw.delay_ms = 300;
    const auto t0 = std::chrono::steady_clock::now();
    s.step(&star);
    const double frame_ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    ASSERT_EQ(marelle::eg().nbre_etoiles[1], 1);
    // Not on disk yet: the frame did not wait for it.
    EXPECT_LT(frame_ms, 300) << "the frame waited for the disk";
    EXPECT_EQ(slurp(path).find("nbre_etoiles1=1"), std::string::npos);
    s.finish();
    EXPECT_EQ(progress_saves() - before, 1) << "one replace for the frame's writes";
    // The run still going at the end is kept, on disk too.
    EXPECT_TRUE(std::filesystem::exists(dir / "replays/last.jsonl"));
    const std::string text = slurp(path);
    EXPECT_NE(text.find("nbre_etoiles1=1\n"), std::string::npos) << text;
    EXPECT_NE(text.find("[level]\nchallenge=1\n"), std::string::npos) << text;
    // The trace still says each write the game made.
    const std::string trace = slurp(dir / "trace.jsonl");
    EXPECT_NE(trace.find("\"key\":\"nbre_etoiles1\",\"value\":\"1\""), std::string::npos);
    EXPECT_NE(trace.find("\"section\":\"level\",\"key\":\"challenge\""), std::string::npos);
}

TEST(WriteBehind, AKeptFileThatCannotBeSavedIsSaidOnce) {
    for (const bool behind : {false, true}) {
        SCOPED_TRACE(behind ? "with a writer thread" : "in the frame");
        scratch_dir dir;
        spit(dir / "replays", "a file where the folder should be");
        logged_writer lw;
        ini_file_store file(dir / "marelle.ini", behind ? &lw.writer : nullptr);
        eng::trace tr;
        std::vector<std::string> said;
        tr.add_sink([&](const std::string& line) { said.push_back(line); });
        eng::store st(tr);
        st.set_backend(&file);
        for (int run = 0; run < 3; ++run) {
            st.begin_frame();
            st.save_file("replays/last.jsonl", "{}\n");
            st.save_file("replays/best_child.jsonl", "{}\n");
            st.end_frame();
            st.flush();
        }
        ASSERT_EQ(said.size(), 1u);
        EXPECT_NE(said[0].find("\"event\":\"save_error\""), std::string::npos) << said[0];
        EXPECT_NE(said[0].find(dir / "replays/"), std::string::npos) << said[0];
        // Once a save of such a file works again, the next failure is said again.
        std::filesystem::remove(dir / "replays");
        st.save_file("replays/last.jsonl", "{}\n");
        st.flush();
        spit(dir / "replays/last.jsonl.tmp." + std::to_string(::getpid()), "");
        std::filesystem::remove_all(dir / "replays");
        spit(dir / "replays", "a file again");
        st.save_file("replays/last.jsonl", "{}\n");
        st.flush();
        EXPECT_EQ(said.size(), 2u);
    }
}

}  // namespace
