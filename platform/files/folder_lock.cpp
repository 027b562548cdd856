/*
 * Locks the folder rather than the file, since a rename puts a new inode at the path and a lock on
 * the old one would no longer guard it.
 */
#include "platform/files/folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

namespace plat {

folder_lock::folder_lock(const std::string& path) {
    const std::filesystem::path target(path);
    const std::filesystem::path dir = target.has_parent_path() ? target.parent_path() : std::filesystem::path(".");
    std::error_code ec;
    // The error is not checked here; a folder that is still missing makes the open below fail.
    std::filesystem::create_directories(dir, ec);
    fd_ = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd_ < 0) return;
    while (::flock(fd_, LOCK_EX) != 0) {
        if (errno == EINTR) continue;
        ::close(fd_);  // a file system without locks: nothing to take turns with
        fd_ = -1;
        return;
    }
}

folder_lock::~folder_lock() {
    if (fd_ < 0) return;
    ::flock(fd_, LOCK_UN);
    ::close(fd_);
}

}  // namespace plat
