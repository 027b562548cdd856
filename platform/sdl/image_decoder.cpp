/*
 * Decodes image files to RGBA pixels on background threads. An image goes from asked_ to running_
 * to done_: ask() queues it, decode_front() decodes it, and take() hands over whatever is
 * finished. One mutex, m_, guards these lists and the flags; it is released while a file is
 * decoded or the heap trimmed, so callers don't wait for either. A separate thread gives freed
 * memory back to the system when trim_heap() asks.
 */
#include "platform/sdl/image_decoder.h"

#include <stb/stb_image.h>

#include <algorithm>
#include <cstdlib>
#ifdef MARELLE_HAVE_LIBPNG
#include <png.h>
#endif
#ifdef __GLIBC__
#include <malloc.h>
#endif
#ifdef __linux__
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

namespace plat {

// stb_image allocates with malloc (its default), as decode_png does.
void rgba_image::release::operator()(unsigned char* p) const { std::free(p); }

rgba_image decode_png(const std::string& path) {
    rgba_image d;
#ifdef MARELLE_HAVE_LIBPNG
    // Straight into the pixels kept: the memory of one image, not three.
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&png, path.c_str())) return d;
    png.format = PNG_FORMAT_RGBA;
    // From malloc, because release() calls free(). The format must be set first, as the size
    // depends on it: at 4 bytes a pixel, 100 by 50 takes 20000.
    d.pixels.reset(static_cast<unsigned char*>(std::malloc(PNG_IMAGE_SIZE(png))));
    if (!d.pixels || !png_image_finish_read(&png, nullptr, d.pixels.get(), 0, nullptr)) {
        png_image_free(&png);
        d.pixels.reset();
        return d;
    }
    d.w = int(png.width);
    d.h = int(png.height);
#else
    int n = 0;
    d.pixels.reset(stbi_load(path.c_str(), &d.w, &d.h, &n, 4));
    if (!d.pixels) d.w = d.h = 0;
#endif
    return d;
}

image_decoder::image_decoder(unsigned threads) {
    // Asking for 0 threads still starts one decoder.
    for (unsigned i = 0; i < std::max(1u, threads); ++i) threads_.emplace_back([this] { work(); });
    threads_.emplace_back([this] { trim(); });
}

image_decoder::~image_decoder() {
    {
        // Set under the lock, or a thread that has just found stop_ false could miss the notify
        // and sleep on, and join() would never return.
        std::lock_guard<std::mutex> l(m_);
        stop_ = true;
    }
    wake_.notify_all();
    wake_trim_.notify_all();
    for (auto& t : threads_) t.join();
}

void image_decoder::ask(int id, const std::string& path) {
    {
        std::lock_guard<std::mutex> l(m_);
        // A mark left by forget() during a decode would discard a result that is now wanted again.
        forgotten_.erase(std::remove(forgotten_.begin(), forgotten_.end(), id), forgotten_.end());
        asked_.emplace_back(id, path);
    }
    wake_.notify_one();
}

void image_decoder::forget(int id) {
    std::lock_guard<std::mutex> l(m_);
    asked_.erase(std::remove_if(asked_.begin(), asked_.end(), [id](const auto& a) { return a.first == id; }),
                 asked_.end());
    done_.erase(std::remove_if(done_.begin(), done_.end(), [id](const done& d) { return d.id == id; }), done_.end());
    // A running decode isn't interrupted: the id is marked, and decode_front() drops the image
    // when it ends.
    if (std::find(running_.begin(), running_.end(), id) != running_.end()) forgotten_.push_back(id);
}

void image_decoder::take(std::vector<done>& out) {
    std::lock_guard<std::mutex> l(m_);
    for (auto& d : done_) out.push_back(std::move(d));
    done_.clear();
}

void image_decoder::trim_heap() {
    {
        std::lock_guard<std::mutex> l(m_);
        trim_ = true;
    }
    wake_trim_.notify_one();
}

void image_decoder::trim() {
    // At the frame's own priority, unlike the decoding threads: it holds
    // each heap's lock for a fraction of a millisecond, and the frame's
    // allocations wait for it.
    std::unique_lock<std::mutex> l(m_);
    for (;;) {
        wake_trim_.wait(l, [this] { return stop_ || trim_; });
        if (stop_) return;
        // Cleared before the trim, so requests made meanwhile cause one more, however many they
        // were.
        trim_ = false;
        l.unlock();
#ifdef __GLIBC__
        malloc_trim(0);
#endif
        l.lock();
    }
}

std::size_t image_decoder::pending() const {
    std::lock_guard<std::mutex> l(m_);
    // Finished images count until taken: 2 queued, 1 running and 3 done give 6 here, 3 in
    // working().
    return asked_.size() + running_.size() + done_.size();
}

std::size_t image_decoder::working() const {
    std::lock_guard<std::mutex> l(m_);
    return asked_.size() + running_.size();
}

bool image_decoder::decode_one() {
    std::unique_lock<std::mutex> l(m_);
    if (asked_.empty()) return false;
    decode_front(l);
    return true;
}

void image_decoder::decode_front(std::unique_lock<std::mutex>& l) {
    auto [id, path] = std::move(asked_.front());
    asked_.pop_front();
    // Listed before the lock goes, so that forget() can find it.
    running_.push_back(id);
    l.unlock();
    rgba_image image = decode_png(path);
    l.lock();
    // One entry only: the same id may be decoding twice.
    running_.erase(std::find(running_.begin(), running_.end(), id));
    if (auto f = std::find(forgotten_.begin(), forgotten_.end(), id); f != forgotten_.end()) {
        forgotten_.erase(f);
        l.unlock();
        image = {};  // freed outside the lock
        l.lock();
        return;
    }
    done_.push_back({id, std::move(image)});
}

void image_decoder::work() {
#ifdef __linux__
    // Behind the frame's own threads (the game's and the driver's): the
    // images are wanted soon, the frame now.
    setpriority(PRIO_PROCESS, static_cast<id_t>(syscall(SYS_gettid)), 10);
#endif
    std::unique_lock<std::mutex> l(m_);
    for (;;) {
        wake_.wait(l, [this] { return stop_ || !asked_.empty(); });
        // Images still queued at shutdown are dropped.
        if (stop_) return;
        decode_front(l);
    }
}

}  // namespace plat
