// assetgen OUTDIR [SOURCE...]   writes every sprite, sound and font atlas into OUTDIR;
//                               the sources are scanned for the characters to put in
//                               the fonts.
// assetgen --sheet OUT.png [PREFIX...]   contact sheet of the sprites, for review.
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "canvas.h"
#include "fonts.h"
#include "icons.h"
#include "sheet.h"
#include "sounds.h"
#include "sprites.h"

namespace fs = std::filesystem;
using namespace ag;

namespace {

// Guards stderr for both failures and timings, so that lines from different workers do not mix.
std::mutex g_err_mutex;
// Set by any worker and never cleared; main turns it into the exit code.
std::atomic<bool> g_failed{false};

// Records the failure and returns, so the other jobs go on and one run can report several
// problems.
void fail(const std::string& what) {
    std::lock_guard<std::mutex> lock(g_err_mutex);
    std::fprintf(stderr, "assetgen: %s\n", what.c_str());
    g_failed = true;
}

bool write_file(const fs::path& p, const std::string& bytes) {
    std::ofstream out(p, std::ios::binary);
    out.write(bytes.data(), std::streamsize(bytes.size()));
    return bool(out);
}

// ASSETGEN_VERBOSE=1 in the environment prints how long each asset took.
struct Job {
    std::string name;
    // Returns nothing: a job reports its own failure through fail.
    std::function<void()> run;
};

// Workers draw indices from a shared counter, so a long job holds up only its own thread. All are
// joined before the return, so main can then read what the jobs wrote without a lock.
void run_all(std::vector<Job>& jobs) {
    bool verbose = std::getenv("ASSETGEN_VERBOSE") != nullptr;
    std::atomic<std::size_t> next{0};
    // hardware_concurrency may return 0 when the count is unknown, which becomes 1 here; 32
    // becomes 16.
    unsigned n = std::max(1u, std::min(16u, std::thread::hardware_concurrency()));
    std::vector<std::thread> pool;
    for (unsigned i = 0; i < n; ++i)
        pool.emplace_back([&] {
            // The atomic increment hands each index to one worker only. Every worker stops at its
            // first index past the end.
            for (std::size_t k; (k = next++) < jobs.size();) {
                auto t0 = std::chrono::steady_clock::now();
                jobs[k].run();
                if (verbose) {
                    double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
                    std::lock_guard<std::mutex> lock(g_err_mutex);
                    std::fprintf(stderr, "%8.1f ms  %s\n", ms, jobs[k].name.c_str());
                }
            }
        });
    for (auto& t : pool) t.join();
}

int usage() {
    std::fprintf(stderr,
                 "usage: assetgen OUTDIR [SOURCE...]\n"
                 "       assetgen --sheet OUT.png [SPRITE-NAME-PREFIX...]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return usage();
    std::string first = argv[1];
    if (first == "--sheet") {
        if (argc < 3) return usage();
        // With no prefix given the range is empty, which selects all sprites.
        std::vector<std::string> prefixes(argv + 3, argv + argc);
        return write_sheet(argv[2], prefixes) ? 0 : 1;
    }
    // Any other word starting with two dashes is refused, so a mistyped option does not become an
    // output directory.
    if (first.rfind("--", 0) == 0) return usage();

    auto t0 = std::chrono::steady_clock::now();
    fs::path out = first;
    std::error_code ec;
    // Made before any job starts, because the jobs open their files without creating directories.
    // One that already exists is not an error.
    for (const char* sub : {"sprites", "sounds", "fonts", "icons"}) {
        fs::create_directories(out / sub, ec);
        if (ec) {
            fail("cannot create " + (out / sub).string() + ": " + ec.message());
            return 1;
        }
    }
    std::vector<std::string> sources(argv + 2, argv + argc);
    // Scanned once, before the pool runs; the font jobs then only read the result.
    FontText text = scan_sources(sources);

    std::vector<Job> jobs;
    // The slowest first, so that the pool finishes together.
    std::vector<FontAtlas> atlases(font_defs().size());
    // The list already has its full size, so each job fills its own element and nothing is
    // reallocated under the workers. i is captured by value because the loop variable is gone when
    // the job runs.
    for (std::size_t i = 0; i < font_defs().size(); ++i)
        jobs.push_back({font_defs()[i].name, [&, i] {
            std::string err;
            if (!build_font(font_defs()[i], text, atlases[i], err)) return fail(err);
            if (!write_font(atlases[i], out / "fonts")) fail("cannot write font " + atlases[i].name);
        }});
    // Capturing s by reference is fine here: it names an entry of a static table, not a copy local
    // to the loop.
    for (auto& s : sound_defs())
        jobs.push_back({s.name, [&out, &s] {
            auto pcm = render_sound(s);
            if (!write_wav((out / "sounds" / (std::string(s.name) + ".wav")).string(), pcm))
                fail(std::string("cannot write sound ") + s.name);
        }});
    for (auto& d : sprite_defs())
        jobs.push_back({d.name, [&out, &d] {
            Frames fr = render_sprite(d);
            auto px = strip_rgba8(fr, d.w, d.h);
            fs::path png = out / "sprites" / (std::string(d.name) + ".png");
            // The frames lie side by side in one strip, so four frames of width 32 make an image
            // 128 wide. A failure here does not keep the mask from being written.
            if (!write_png(png.string().c_str(), d.w * d.frames, d.h, px)) fail("cannot write " + png.string());
            if (!write_file(out / "sprites" / (std::string(d.name) + ".mask"), mask_file(fr, d.w, d.h)))
                fail(std::string("cannot write mask of ") + d.name);
        }});
    // The icons: the desktop's menu takes them in the hicolor sizes, the web
    // page's home screen 192 and 512.
    for (int size : {48, 64, 128, 192, 256, 512})
        jobs.push_back({"icon-" + std::to_string(size), [&out, size] {
            // Each size is drawn afresh rather than scaled down from the largest.
            Image icon = app_icon(size);
            fs::path png = out / "icons" / ("icon-" + std::to_string(size) + ".png");
            if (!write_png(png.string().c_str(), size, size, icon.rgba8())) fail("cannot write " + png.string());
        }});
    // Blocks until every job is done; the atlases are complete only after this.
    run_all(jobs);

    // Text the game writes that neither font can show would come out blank.
    for (std::uint32_t cp : text.codepoints) {
        // One font is enough. This only warns and leaves the exit code alone. A font that failed
        // to build has no glyphs, so its characters can be listed here too.
        bool shown = false;
        for (auto& a : atlases)
            for (auto& g : a.glyphs) shown |= g.codepoint == cp;
        if (!shown) std::fprintf(stderr, "assetgen: warning: no font has U+%04X, used in the sources\n", unsigned(cp));
    }

    std::string manifest = "# NAME frames w h origin_x origin_y collision\n";
    // Lines follow the order of sprite_defs, not the order in which the jobs finished, so the file
    // does not vary with thread timing.
    for (auto& d : sprite_defs()) manifest += manifest_line(d);
    if (!write_file(out / "sprites.txt", manifest)) fail("cannot write sprites.txt");
    // Skipped after any failure, since an atlas may then be empty.
    if (!g_failed && !write_font_preview(atlases, (out / "fonts_preview.png").string())) fail("cannot write fonts_preview.png");

    double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    std::printf("assetgen: %zu sprites, %zu sounds, %zu fonts in %.2f s\n", sprite_defs().size(), sound_defs().size(),
                font_defs().size(), secs);
    // 1 means something failed on the way; usage errors return 2.
    return g_failed ? 1 : 0;
}
