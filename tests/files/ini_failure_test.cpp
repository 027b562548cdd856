// When the progress file cannot be read or written: a file that is there but
// unreadable is never replaced, and a failed save is said once, kept in
// memory and written at the next change.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <functional>

#include "engine/store.h"
#include "engine/trace.h"
#include "platform/files/ini_file_store.h"
#include "progress_fixture.h"

namespace {

using namespace progress_fixture;
using plat::ini_file_store;

// The game's facade over one file, with its trace kept.
struct facade {
    eng::trace tr;
    ini_file_store file;
    eng::store st{tr};
    explicit facade(const std::string& path) : file(path) {
        tr.record_all(true);
        st.set_backend(&file);
    }
    int events(const std::string& name) const {
        int n = 0;
        for (const auto& e : tr.recorded()) n += e.find("\"event\":\"" + name + "\"") != std::string::npos;
        return n;
    }
    std::string event(const std::string& name) const {
        for (const auto& e : tr.recorded())
            if (e.find("\"event\":\"" + name + "\"") != std::string::npos) return e;
        return {};
    }
    bool write(const std::string& key, double v) {
        st.open();
        st.write_real("score", key, v);
        return st.close();
    }
};

// A unix socket in the file's place: it exists, and opening it fails (ENXIO)
// even for root.
bool make_socket(const std::string& path) {
    int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un a{};
    a.sun_family = AF_UNIX;
    if (fd < 0 || path.size() >= sizeof a.sun_path) return false;
    std::strcpy(a.sun_path, path.c_str());
    const bool ok = ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
    ::close(fd);
    return ok;
}

// Runs the check in a child process as the user nobody (root reads every
// file); the check's result is the child's exit status.
int as_nobody(const std::function<bool()>& check) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(3);
        ::_exit(check() ? 0 : 1);
    }
    int st = 0;
    ::waitpid(pid, &st, 0);
    return WIFEXITED(st) ? WEXITSTATUS(st) : 4;
}

TEST(IniFileStoreFailures, AFileThatIsThereButCannotBeReadIsNeverReplaced) {
    // Reads give the defaults, writes fail quietly after one load_error, and
    // the file (or what stands in its place) is left as it is.
    auto session = [](const std::string& path, const std::function<bool()>& unchanged) {
        facade f(path);
        f.st.open();
        bool ok = f.st.read_real("score", "child", -1) == -1 && f.st.read_string("langue", "langue", "rien") == "rien";
        f.st.close();
        for (int i = 0; i < 3; ++i) ok = !f.write("child", 5 + i) && ok;
        ok = f.file.unreadable() && ok;
        ok = f.events("load_error") == 1 && f.events("save_error") == 0 && ok;
        const std::string e = f.event("load_error");
        ok = e.find("\"path\":\"" + path + "\"") != std::string::npos && e.find("\"reason\":\"") != std::string::npos && ok;
        return ok && unchanged();
    };
    {
        SCOPED_TRACE("a socket in the file's place");
        scratch_dir dir;
        const std::string path = dir / "marelle.ini";
        ASSERT_TRUE(make_socket(path));
        testing::internal::CaptureStderr();
        EXPECT_TRUE(session(path, [&] {
            struct stat st {};
            return ::lstat(path.c_str(), &st) == 0 && S_ISSOCK(st.st_mode);
        }));
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_NE(err.find("cannot read " + path), std::string::npos) << err;
        EXPECT_EQ(err.find("marelle:", err.find("marelle:") + 1), std::string::npos) << "said once: " << err;
    }
    {
        SCOPED_TRACE("a file the player may not read");
        scratch_dir dir;
        ASSERT_EQ(::chmod(dir.path().c_str(), 0777), 0);
        const std::string path = dir / "marelle.ini";
        const std::string old = "[langue]\nlangue=francais\n\n[score]\nchild=40\n";
        spit(path, old);
        ASSERT_EQ(::chmod(path.c_str(), 0200), 0);
        EXPECT_EQ(as_nobody([&] { return session(path, [&] { return true; }); }), 0);
        ASSERT_EQ(::chmod(path.c_str(), 0644), 0);
        EXPECT_EQ(slurp(path), old);
        EXPECT_EQ(folder_entries(dir.path()), std::vector<std::string>{"marelle.ini"});
    }
}

TEST(IniFileStoreFailures, AFailedSaveIsSaidOnceKeptAndWrittenAtTheNextChange) {
    scratch_dir dir;
    const std::string folder = dir / "data", path = folder + "/marelle.ini";
    spit(folder, "a file where the data folder should be");
    facade f(path);
    testing::internal::CaptureStderr();
    EXPECT_FALSE(f.write("challenge1", 3));
    EXPECT_FALSE(f.write("nbre_etoiles1", 2));
    EXPECT_TRUE(f.st.failing());
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(f.events("save_error"), 1);
    const std::string e = f.event("save_error");
    EXPECT_NE(e.find("\"path\":\"" + path + "\""), std::string::npos) << e;
    EXPECT_NE(e.find("\"reason\":\"cannot make the folder " + folder), std::string::npos) << e;
    EXPECT_NE(err.find("cannot save to " + path + ": cannot make the folder"), std::string::npos) << err;
    EXPECT_EQ(err.find("marelle:", err.find("marelle:") + 1), std::string::npos) << "said once: " << err;

    // The folder comes back: the next change saves the earlier ones with it, silently.
    std::filesystem::remove(folder);
    testing::internal::CaptureStderr();
    EXPECT_TRUE(f.write("child", 9));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_FALSE(f.st.failing());
    EXPECT_EQ(f.events("save_error"), 1);
    EXPECT_EQ(slurp(path), "[score]\nchallenge1=3\nnbre_etoiles1=2\nchild=9\n");

    // A new failure after a success is said again.
    std::filesystem::remove_all(folder);
    spit(folder, "again");
    testing::internal::CaptureStderr();
    EXPECT_FALSE(f.write("child", 10));
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(f.events("save_error"), 2);
}

}  // namespace
