// Held while a copy of the game reads a file it is about to replace, merges
// its changes in and puts the new file in place, so that two copies saving at
// once take turns: neither replaces the file with a merge made before the
// other's save landed. A lock on the file's folder, released with the process
// however it ends; where the folder cannot be opened it holds nothing, and the
// save goes on as before.
#pragma once

#include <string>

namespace plat {

class folder_lock {
public:
    // Locks the folder that holds `path` (making it if needed); waits for a
    // save of another copy to finish.
    explicit folder_lock(const std::string& path);
    ~folder_lock();
    folder_lock(const folder_lock&) = delete;
    folder_lock& operator=(const folder_lock&) = delete;

    bool held() const { return fd_ >= 0; }

private:
    int fd_ = -1;
};

}  // namespace plat
