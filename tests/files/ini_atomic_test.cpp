// The progress file under a game killed while saving: what is on disk must
// always be one whole saved document, never a broken or mixed one, whether
// the replace runs in the saving thread or in a writer thread of its own.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <random>
#include <thread>

#include "platform/files/file_writer.h"
#include "platform/files/ini_file_store.h"
#include "progress_fixture.h"

namespace {

using namespace progress_fixture;
using plat::ini_file_store;

// Two full documents whose values differ in length, so a mix or a cut of
// either can never look like the other.
std::string value_for(int doc, std::size_t i) {
    return doc == 0 ? std::to_string(i % 10) : std::to_string(1000000 + i);
}

void write_doc(ini_file_store& s, int doc) {
    s.open();
    const auto keys = game_keys();
    for (std::size_t i = 0; i < keys.size(); ++i) s.write(keys[i].first, keys[i].second, value_for(doc, i));
}

bool save_doc(const std::string& path, int doc) {
    ini_file_store s(path);
    write_doc(s, doc);
    return s.close();
}

// Which document the store reads back, or -1 when it is neither.
int which_doc(const std::string& path) {
    ini_file_store s(path);
    s.open();
    const auto keys = game_keys();
    for (int doc = 0; doc < 2; ++doc) {
        bool all = true;
        for (std::size_t i = 0; i < keys.size() && all; ++i)
            all = s.read(keys[i].first, keys[i].second) == value_for(doc, i);
        if (all) return doc;
    }
    return -1;
}

TEST(IniFileStoreAtomic, AKilledSaverLeavesOneWholeDocument) {
    // Saved in the saver's own thread, or handed to a writer thread without
    // waiting (the game in a window), so that kills fall inside its replaces.
    for (const bool behind : {false, true}) {
        SCOPED_TRACE(behind ? "saved by the writer's thread" : "saved in the frame");
        scratch_dir dir;
        const std::string path = dir / "marelle.ini";
        std::string bytes[2];
        for (int doc = 0; doc < 2; ++doc) {
            ASSERT_TRUE(save_doc(path, doc));
            bytes[doc] = slurp(path);
        }

        std::mt19937 rng(std::random_device{}());
        const auto start = std::chrono::steady_clock::now();
        int kills = 0;
        while (kills < 25 && std::chrono::steady_clock::now() - start < std::chrono::milliseconds(1500)) {
            int ready[2];
            ASSERT_EQ(::pipe(ready), 0);
            pid_t pid = ::fork();
            ASSERT_GE(pid, 0);
            if (pid == 0) {
                ::close(ready[0]);
                // Bounded in case the parent dies before killing it.
                const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
                std::optional<plat::file_writer> writer;
                if (behind) writer.emplace();
                ini_file_store kept(path, behind ? &*writer : nullptr);
                for (int doc = 0; std::chrono::steady_clock::now() < until; doc ^= 1) {
                    if (behind) {
                        write_doc(kept, doc);
                        if (!kept.close() || kept.finished_saves() == false) ::_exit(2);
                        // The first replace on disk before the parent's kill.
                        if (ready[1] >= 0) kept.wait();
                    } else if (!save_doc(path, doc)) {
                        ::_exit(2);
                    }
                    if (ready[1] >= 0 && ::write(ready[1], "x", 1) == 1) {
                        ::close(ready[1]);
                        ready[1] = -1;
                    }
                }
                ::_exit(0);
            }
            ::close(ready[1]);
            // Wait for the first whole save, so the kill lands inside the loop.
            char c;
            ASSERT_EQ(::read(ready[0], &c, 1), 1);
            ::close(ready[0]);
            std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(0, 3000)(rng)));
            ::kill(pid, SIGKILL);
            int status = 0;
            ASSERT_EQ(::waitpid(pid, &status, 0), pid);
            ASSERT_TRUE(WIFSIGNALED(status)) << "the saver stopped by itself, status " << status;
            ++kills;

            const std::string on_disk = slurp(path);
            ASSERT_TRUE(on_disk == bytes[0] || on_disk == bytes[1]) << "after kill " << kills << ":\n" << on_disk;
            ASSERT_NE(which_doc(path), -1);
        }
        EXPECT_GE(kills, 5);

        // The next save clears the temporaries of the killed savers (a change:
        // writing the values the file holds saves nothing).
        ASSERT_TRUE(save_doc(path, which_doc(path) ^ 1));
        std::vector<std::string> names;
        for (auto& e : std::filesystem::directory_iterator(dir.path())) names.push_back(e.path().filename().string());
        EXPECT_EQ(names, std::vector<std::string>{"marelle.ini"});
    }
}

}  // namespace
