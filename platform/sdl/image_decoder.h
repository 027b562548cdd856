// PNG images decoded into RGBA pixels on threads of their own, asked for by
// number and handed back as they are done: a screen's images decoded while
// the frames before it play, so that no frame waits for them.
#pragma once
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace plat {

// RGBA pixels, 8 bits a channel, rows top down (malloc'd).
struct rgba_image {
    struct release {
        void operator()(unsigned char* p) const;
    };
    std::unique_ptr<unsigned char, release> pixels;
    int w = 0, h = 0;
    std::size_t bytes() const { return std::size_t(w) * std::size_t(h) * 4; }
    bool empty() const { return !pixels; }
};

// Decodes a whole PNG file; empty when it cannot be read.
rgba_image decode_png(const std::string& path);

class image_decoder {
public:
    // threads: how many decode at once (at least one).
    explicit image_decoder(unsigned threads);
    ~image_decoder();
    image_decoder(const image_decoder&) = delete;
    image_decoder& operator=(const image_decoder&) = delete;

    struct done {
        int id = -1;
        rgba_image image;  // empty: the file could not be read
    };
    void ask(int id, const std::string& path);
    // No longer wanted: dropped if not started, its result dropped if it was.
    void forget(int id);
    // Moves the images done so far to the end of out.
    void take(std::vector<done>& out);
    // Decodes the next image asked on the caller's thread: one that cannot
    // go on without them takes its share of the work, rather than waiting on
    // threads that run behind every other on a busy machine. False when no
    // image was waiting to start.
    bool decode_one();
    // Gives the heaps' free pages back to the system, on a thread of its own:
    // glibc keeps the freed blocks below its mmap threshold resident (a
    // screen's small images and what a run let go, some megabytes by the
    // second screen), however long they stay free.
    void trim_heap();
    // Asked and not yet taken; of them, those not yet decoded.
    std::size_t pending() const;
    std::size_t working() const;

private:
    void work();
    // The first image asked, decoded with the lock let go meanwhile.
    void decode_front(std::unique_lock<std::mutex>& l);
    void trim();

    mutable std::mutex m_;
    std::condition_variable wake_, wake_trim_;
    std::deque<std::pair<int, std::string>> asked_;
    std::vector<int> running_, forgotten_;
    std::vector<done> done_;
    bool stop_ = false, trim_ = false;
    std::vector<std::thread> threads_;
};

}  // namespace plat
