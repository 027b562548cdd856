// Whole-file replaces done by a thread of their own, so that the frame that
// saves does not wait for the disk: each replace is the atomic one of
// replace_file (a synced temporary renamed over the old file, the folder
// synced), done one at a time in the order they were asked for. A newer
// snapshot of a file still waiting in the queue takes the older one's place
// at the end of the queue, since only the newest of a file matters; a replace
// already under way is never cut short.
#pragma once
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace plat {

class file_writer {
public:
    // How one file is replaced: replace_file unless a test needs another.
    using replace_fn = std::function<bool(const std::string& path, const std::string& contents, std::string* fault)>;

    file_writer();
    explicit file_writer(replace_fn replace);
    // Writes everything still queued before it returns.
    ~file_writer();
    file_writer(const file_writer&) = delete;
    file_writer& operator=(const file_writer&) = delete;

    // Queues a replace of path with contents; returns at once.
    void submit(const std::string& path, std::string contents);
    // What a made replace writes, worked out on the writer's thread just
    // before it replaces the file, from the file as it is then: the contents
    // (true), or nothing to write (true with `unchanged`), or a failure
    // (false, with the fault).
    using make_fn = std::function<bool(std::string& contents, bool& unchanged, std::string* fault)>;
    // Queues a made replace; tag is given back in the outcome once it is done.
    void submit_made(const std::string& path, make_fn make, std::uint64_t tag);
    // Returns once every replace asked for so far is done, on disk or failed.
    void wait();
    // The newest contents of path not yet on disk (queued or being written),
    // so that a read never sees an older file than the game last saved; not
    // known for a made replace.
    std::optional<std::string> unwritten(const std::string& path) const;

    // How the replaces of one file came out: a count of those done, and the
    // last one's result. Cheap to ask every frame.
    struct outcome {
        std::uint64_t done = 0;
        bool ok = true;
        std::string fault;
        // The tag of the last made replace done, 0 for a plain one.
        std::uint64_t tag = 0;
    };
    outcome last_outcome(const std::string& path) const;
    // Done replaces of any file, for a cheap look before asking by name.
    std::uint64_t done() const;

private:
    struct job {
        std::string path, contents;
        make_fn make;
        std::uint64_t tag = 0;
    };
    void queue(job j);
    void run();

    replace_fn replace_;
    mutable std::mutex m_;
    std::condition_variable work_, idle_;
    std::deque<job> queue_;
    // The replace under way, whose contents stay readable until it is done.
    std::optional<job> current_;
    std::vector<std::pair<std::string, outcome>> outcomes_;
    std::atomic<std::uint64_t> done_{0};
    bool stop_ = false;
    std::thread thread_;
};

}  // namespace plat
