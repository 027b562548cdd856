// Two copies of the game on one progress file, a file too large to be ours,
// and what killed saves leave behind: each save lays its keys over the file
// as the other copy left it (progress only rises, the newest setting wins),
// an oversize file is never cut and written back, and leftovers go at start-up.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/store.h"
#include "engine/trace.h"
#include "platform/files/file_writer.h"
#include "platform/files/folder_lock.h"
#include "platform/files/ini_file_store.h"
#include "progress_fixture.h"

namespace {

using namespace progress_fixture;
using eng::keep;
using plat::ini_file_store;

struct write_op {
    std::string section, key, value;
    keep rule;
};

void save(ini_file_store& s, const std::vector<write_op>& ops) {
    s.open();
    for (const auto& w : ops) s.write(w.section, w.key, w.value, w.rule);
    ASSERT_TRUE(s.close());
    s.wait();
    ASSERT_NE(s.finished_saves(), std::optional<bool>(false));
}

TEST(SharedFile, EachSaveKeepsWhatTheOtherCopySaved) {
    struct merge_case {
        const char* what;
        std::string before;               // the file both copies read at start-up
        std::vector<write_op> other, mine;  // saved by the other copy, then by this one
        std::string after;
    };
    const keep hi = keep::highest, nw = keep::newest;
    const merge_case cases[] = {
        {"a star won in the other copy stays under this copy's lower one", "",
         {{"score", "nbre_etoiles1", "3", hi}, {"level", "challenge", "2", hi}},
         {{"score", "nbre_etoiles1", "0", hi}, {"score", "challenge1", "0", hi}},
         "[score]\nnbre_etoiles1=3\nchallenge1=0\n\n[level]\nchallenge=2\n"},
        {"this copy's higher best score replaces the other's", "[score]\nchallenge4=10\n",
         {{"score", "challenge4", "12", hi}}, {{"score", "challenge4", "40", hi}}, "[score]\nchallenge4=40\n"},
        {"a key only the other copy wrote is kept", "[langue]\nlangue=francais\n",
         {{"score", "child", "77", hi}}, {{"difficulte", "challenge", "2", nw}},
         "[langue]\nlangue=francais\n\n[score]\nchild=77\n\n[difficulte]\nchallenge=2\n"},
        {"the newest setting wins, higher or not", "[difficulte]\nchallenge=1\n",
         {{"difficulte", "challenge", "2", nw}}, {{"difficulte", "challenge", "0", nw}},
         "[difficulte]\nchallenge=0\n"},
        {"a setting this copy did not write again stays the other's", "[langue]\nlangue=francais\n",
         {{"langue", "langue", "chinois", nw}}, {{"score", "child", "3", hi}},
         "[langue]\nlangue=chinois\n\n[score]\nchild=3\n"},
        {"a reset lowers what the other copy won", "[level]\nchallenge=1\n",
         {{"level", "challenge", "4", hi}, {"score", "nbre_etoiles2", "3", hi}},
         {{"level", "challenge", "1", nw}, {"score", "nbre_etoiles2", "0", nw}},
         "[level]\nchallenge=1\n\n[score]\nnbre_etoiles2=0\n"},
        {"a value that is no number gives way to a number", "[score]\nchild=lots\n", {},
         {{"score", "child", "5", hi}}, "[score]\nchild=5\n"},
        {"a value this copy wrote as it was still meets the other's", "[difficulte]\nchallenge=1\n",
         {{"difficulte", "challenge", "2", nw}}, {{"difficulte", "challenge", "1", nw}},
         "[difficulte]\nchallenge=1\n"},
    };
    for (const bool behind : {false, true}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (behind ? ", saved by writer threads" : ", saved in the frame"));
            scratch_dir dir;
            const std::string path = dir / "marelle.ini";
            if (!c.before.empty()) spit(path, c.before);
            std::optional<plat::file_writer> w1, w2;
            if (behind) w1.emplace(), w2.emplace();
            ini_file_store other(path, behind ? &*w1 : nullptr), mine(path, behind ? &*w2 : nullptr);
            other.open();
            mine.open();
            other.close();
            mine.close();
            save(other, c.other);
            save(mine, c.mine);
            EXPECT_EQ(slurp(path), c.after);
        }
    }
}

// Another copy in the middle of its save (it has looked at the file and not
// yet put its own in place): this copy's save waits for it, then lays over
// what it saved, instead of looking at the file before and replacing it after.
TEST(SharedFile, ASaveWaitsForTheOtherCopysSaveUnderWay) {
    for (const bool behind : {false, true}) {
        SCOPED_TRACE(behind ? "saved by a writer thread" : "saved in the frame");
        scratch_dir dir;
        const std::string path = dir / "marelle.ini";
        std::optional<plat::file_writer> w;
        if (behind) w.emplace();
        ini_file_store mine(path, behind ? &*w : nullptr);
        save(mine, {{"score", "nbre_etoiles1", "1", keep::highest}});
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        const pid_t other = ::fork();
        ASSERT_GE(other, 0);
        if (other == 0) {
            const plat::folder_lock turn(path);
            if (!turn.held() || ::write(ready[1], "x", 1) != 1) ::_exit(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            ::_exit(plat::replace_file(path, "[score]\nnbre_etoiles1=1\nnbre_etoiles2=3\n", nullptr) ? 0 : 1);
        }
        char c;
        ASSERT_EQ(::read(ready[0], &c, 1), 1);
        save(mine, {{"score", "nbre_etoiles3", "2", keep::highest}});
        int st = 0;
        ASSERT_EQ(::waitpid(other, &st, 0), other);
        EXPECT_TRUE(WIFEXITED(st) && WEXITSTATUS(st) == 0);
        ::close(ready[0]);
        ::close(ready[1]);
        EXPECT_EQ(slurp(path), "[score]\nnbre_etoiles1=1\nnbre_etoiles2=3\nnbre_etoiles3=2\n");
    }
}

TEST(SharedFile, TheFileIsReadAgainOnlyWhenAnotherCopyReplacedIt) {
    scratch_dir dir;
    const std::string path = dir / "marelle.ini";
    ini_file_store s(path);
    save(s, {{"score", "child", "1", keep::highest}});
    // Changed in place behind the store's back, its version (inode, size,
    // time) kept: not read again, so the higher 9 is not seen.
    struct stat before {};
    ASSERT_EQ(::stat(path.c_str(), &before), 0);
    spit(path, "[score]\nchild=9\n");
    const timespec times[2] = {before.st_atim, before.st_mtim};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
    save(s, {{"score", "child", "2", keep::highest}});
    EXPECT_EQ(slurp(path), "[score]\nchild=2\n");
    // Replaced by another copy: read again, and the save lays over it.
    ini_file_store other(path);
    save(other, {{"langue", "langue", "anglais", keep::newest}});
    save(s, {{"score", "child", "3", keep::highest}});
    EXPECT_EQ(slurp(path), "[score]\nchild=3\n\n[langue]\nlangue=anglais\n");
}

TEST(SharedFile, AFileOverTheLimitIsSaidUnreadableAndLeftAlone) {
    scratch_dir dir;
    const std::string path = dir / "marelle.ini";
    {
        // At the limit, read whole: the stars after a long comment are there.
        const std::string tail = "\n[score]\nnbre_etoiles1=3\n";
        spit(path, ";" + std::string((64u << 10) - 1 - tail.size(), 'x') + tail);
        ini_file_store file(path);
        EXPECT_EQ(file.read("score", "nbre_etoiles1"), std::optional<std::string>("3"));
        EXPECT_FALSE(file.unreadable());
    }
    // A long comment line before the progress: cut at the limit, the stars after it would be lost.
    const std::string big = "[langue]\nlangue=anglais\n;" + std::string(64u << 10, 'x') + "\n[score]\nnbre_etoiles1=3\n";
    spit(path, big);
    eng::trace tr;
    std::string said;
    tr.add_sink([&](const std::string& line) { said += line + "\n"; });
    ini_file_store file(path);
    eng::store st(tr);
    st.set_backend(&file);
    st.open();
    EXPECT_EQ(st.read_string("langue", "langue", "rien"), "rien");
    st.write_real("score", "nbre_etoiles2", 1, keep::highest);
    EXPECT_FALSE(st.close());
    EXPECT_EQ(slurp(path), big);
    EXPECT_NE(said.find("\"event\":\"load_error\""), std::string::npos) << said;
    EXPECT_NE(said.find("larger than 64 KiB"), std::string::npos) << said;
    EXPECT_EQ(said.find("save_error"), std::string::npos) << said;
}

TEST(SharedFile, LeftoverTemporariesGoButNotALiveSavesNorOthers) {
    scratch_dir dir;
    const std::string d = dir.path();
    std::filesystem::create_directories(d + "/keep_me.tmp.12");
    spit(dir / "marelle.ini.tmp.999999", "a dead save");
    spit(dir / "last.jsonl.tmp.1", "a dead save, with the number of a live process");
    spit(dir / "marelle.ini.tmp.12x", "not ours");
    spit(dir / "notes.tmp.txt", "not ours");
    spit(dir / "target", "what a link points at");
    std::filesystem::create_symlink(dir / "target", dir / "link.tmp.5");
    // A save under way in another process holds its temporary locked.
    spit(dir / "marelle.ini.tmp.77", "a save under way");
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t saver = ::fork();
    ASSERT_GE(saver, 0);
    if (saver == 0) {
        const int fd = ::open((dir / "marelle.ini.tmp.77").c_str(), O_RDWR);
        if (fd < 0 || ::flock(fd, LOCK_EX) != 0 || ::write(ready[1], "x", 1) != 1) ::_exit(1);
        ::pause();
        ::_exit(0);
    }
    char c;
    ASSERT_EQ(::read(ready[0], &c, 1), 1);
    EXPECT_EQ(plat::clear_leftover_temps(d), 2);
    ::kill(saver, SIGKILL);
    ::waitpid(saver, nullptr, 0);
    EXPECT_EQ(folder_entries(d), (std::vector<std::string>{"keep_me.tmp.12", "link.tmp.5", "marelle.ini.tmp.12x",
                                                           "marelle.ini.tmp.77", "notes.tmp.txt", "target"}));
    // Once its saver is gone, the temporary is a leftover like the others.
    EXPECT_EQ(plat::clear_leftover_temps(d), 1);
}

}  // namespace
