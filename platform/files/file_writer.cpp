/*
 * Hands each replace to a single worker thread through a queue guarded by m_. Callers push jobs;
 * the worker moves the front one into current_, drops the lock for the disk work, then takes it
 * again to record the outcome. Questions about waiting, unwritten contents and outcomes read that
 * same state under m_, while done_ can be polled without the lock.
 */
#include "platform/files/file_writer.h"

#include <algorithm>

#include "platform/files/folder_lock.h"
#include "platform/files/ini_file_store.h"

namespace plat {

file_writer::file_writer() : file_writer([](const std::string& path, const std::string& contents, std::string* fault) {
                                  return replace_file(path, contents, fault);
                              }) {}

// thread_ is declared last in the class, so the mutex, queue and flags exist before run() touches
// them.
file_writer::file_writer(replace_fn replace) : replace_(std::move(replace)), thread_([this] { run(); }) {}

file_writer::~file_writer() {
    {
        std::lock_guard lock(m_);
        stop_ = true;
    }
    work_.notify_one();
    thread_.join();
}

void file_writer::submit(const std::string& path, std::string contents) { queue({path, std::move(contents), {}, 0}); }

void file_writer::submit_made(const std::string& path, make_fn make, std::uint64_t tag) {
    queue({path, {}, std::move(make), tag});
}

void file_writer::queue(job j) {
    {
        std::lock_guard lock(m_);
        // Only the newest snapshot of a file is worth writing; it goes to the
        // end, after the other files' snapshots asked for before it.
        queue_.erase(std::remove_if(queue_.begin(), queue_.end(), [&](const job& q) { return q.path == j.path; }),
                     queue_.end());
        queue_.push_back(std::move(j));
    }
    work_.notify_one();
}

void file_writer::wait() {
    std::unique_lock lock(m_);
    // An empty queue is not enough: the last job has left it while still being written.
    idle_.wait(lock, [&] { return queue_.empty() && !current_; });
}

std::optional<std::string> file_writer::unwritten(const std::string& path) const {
    std::lock_guard lock(m_);
    // The queue comes first because a job there is newer than the one under way: with "a" being
    // written and "b" queued, the answer is "b". A queued made replace gives nothing, even if
    // current_ has contents.
    for (auto it = queue_.rbegin(); it != queue_.rend(); ++it)
        if (it->path == path) return it->make ? std::nullopt : std::optional(it->contents);
    if (current_ && current_->path == path && !current_->make) return current_->contents;
    return std::nullopt;
}

file_writer::outcome file_writer::last_outcome(const std::string& path) const {
    std::lock_guard lock(m_);
    for (const auto& [p, o] : outcomes_)
        if (p == path) return o;
    return {};
}

std::uint64_t file_writer::done() const { return done_.load(std::memory_order_acquire); }

void file_writer::run() {
    std::unique_lock lock(m_);
    for (;;) {
        work_.wait(lock, [&] { return stop_ || !queue_.empty(); });
        // Tests the queue, not stop_, so jobs left at shutdown are still written.
        if (queue_.empty()) return;  // stopping, with nothing left to write
        current_ = std::move(queue_.front());
        queue_.pop_front();
        lock.unlock();
        std::string fault;
        bool ok = true, unchanged = false;
        if (current_->make) {
            // Made from the file as it is and put in its place while another
            // copy of the game waits to do the same.
            const folder_lock turn(current_->path);
            std::string made;
            ok = current_->make(made, unchanged, &fault);
            // An unchanged result skips the disk but still counts as a successful replace.
            if (ok && !unchanged) ok = replace_(current_->path, made, &fault);
        } else {
            ok = replace_(current_->path, current_->contents, &fault);
        }
        lock.lock();
        auto it = std::find_if(outcomes_.begin(), outcomes_.end(), [&](const auto& o) { return o.first == current_->path; });
        if (it == outcomes_.end()) it = outcomes_.insert(outcomes_.end(), {current_->path, outcome{}});
        it->second.done += 1;
        it->second.ok = ok;
        it->second.fault = std::move(fault);
        it->second.tag = current_->tag;
        current_.reset();
        // Raised after the outcome is stored, so whoever sees the new count finds the result
        // behind it.
        done_.fetch_add(1, std::memory_order_release);
        if (queue_.empty()) idle_.notify_all();
    }
}

}  // namespace plat
