// Random play: seeded random touches (one to four fingers, on and off the
// display, rapid presses, long holds, all lifted at once, interruptions, now
// and then the built-in player) from the start-up and from every screen of the
// table, in every mode. It checks that the entity count stays bounded, that no
// screen with a way on keeps the game forever, and that the progress file
// always parses with stars 0 to 3 that never fall. Under the sanitizer build
// it also finds what they report.
//
// MARELLE_RANDOM_PLAY_FRAMES sets the frames of each test (default 34000),
// MARELLE_RANDOM_PLAY_SEED its first seed (default 1); scripts/random_play.sh
// runs millions.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <array>
#include <map>
#include <memory>
#include <set>
#include <random>
#include <string>
#include <vector>

#include "app/session.h"
#include "game/etat_global.h"
#include "platform/files/ini_file_store.h"
#include "platform/null/null_audio.h"
#include "platform/null/null_draw.h"
#include "platform/null/recording_services.h"
#include "run/autoplay.h"

namespace fs = std::filesystem;

namespace {

long env_number(const char* name, long def) {
    const char* v = std::getenv(name);
    return v && *v ? std::strtol(v, nullptr, 10) : def;
}

// Well above anything a screen of this game holds (a long track with its
// decor and chalk marks is a few hundred entities).
constexpr std::size_t max_entities = 5000;
// Frames on one screen with random presses before it counts as a dead end:
// over eight minutes of play, where a player finds a control in seconds (the
// level map, with its drag, its many buttons and only its open levels
// acting, is the slowest to leave at random).
constexpr long stuck_bound = 30000;

class player {
public:
    explicit player(unsigned seed) : rng_(seed) {}

    // The fingers down in the next frame; `interrupt` asks for a lost focus.
    // `aim` may put a press on something of the screen (true when it did).
    std::vector<eng::scripted_touch> next(double view_h, bool& interrupt,
                                          const std::function<bool(std::mt19937&, double&, double&)>& aim) {
        interrupt = false;
        if (--mood_left_ <= 0) new_mood();
        if (pick(1000) == 0) interrupt = true;
        if (pick(400) == 0) {  // every finger lifted at once
            for (auto& f : fingers_) f.down = false;
            return {};
        }
        for (int i = 0; i < 4; ++i) {
            auto& f = fingers_[static_cast<std::size_t>(i)];
            if (i >= fingers_wanted_) {
                f.down = false;
                continue;
            }
            if (f.down && --f.hold_left > 0) {
                if (mood_ == mood::hold) {  // a resting finger wanders a little
                    f.x += real(-6, 6);
                    f.y += real(-6, 6);
                }
                continue;
            }
            if (f.down) {
                f.down = false;
                f.rest = mood_ == mood::rapid ? 0 : static_cast<int>(pick(20));
                continue;
            }
            if (f.rest-- > 0) continue;
            f.down = true;
            f.hold_left = mood_ == mood::rapid ? 1 : mood_ == mood::hold ? 60 + static_cast<int>(pick(600))
                                                                          : 1 + static_cast<int>(pick(12));
            if (pick(3) != 0 || !aim(rng_, f.x, f.y)) place(f, view_h);
        }
        std::vector<eng::scripted_touch> out;
        for (int i = 0; i < 4; ++i)
            if (fingers_[static_cast<std::size_t>(i)].down)
                out.push_back({i, fingers_[static_cast<std::size_t>(i)].x, fingers_[static_cast<std::size_t>(i)].y});
        return out;
    }
    bool autoplaying() const { return mood_ == mood::autoplay; }

private:
    enum class mood { taps, rapid, hold, autoplay };
    struct finger {
        bool down = false;
        int hold_left = 0, rest = 0;
        double x = 0, y = 0;
    };

    unsigned pick(unsigned n) { return std::uniform_int_distribution<unsigned>(0, n - 1)(rng_); }
    double real(double a, double b) { return std::uniform_real_distribution<double>(a, b)(rng_); }

    void new_mood() {
        const unsigned m = pick(10);
        mood_ = m < 5 ? mood::taps : m < 7 ? mood::rapid : m < 9 ? mood::hold : mood::autoplay;
        mood_left_ = 30 + static_cast<int>(pick(mood_ == mood::autoplay ? 3000 : 600));
        fingers_wanted_ = 1 + static_cast<int>(pick(4));
    }
    void place(finger& f, double view_h) {
        const unsigned where = pick(20);
        if (where == 0) {  // far off the display
            f.x = real(-1e7, 1e7);
            f.y = real(-1e7, 1e7);
        } else if (where < 4) {  // just off it
            f.x = real(-150, 918);
            f.y = real(-150, view_h + 150);
        } else {
            f.x = real(0, 768);
            f.y = real(0, view_h);
        }
    }

    std::mt19937 rng_;
    mood mood_ = mood::taps;
    int mood_left_ = 0, fingers_wanted_ = 1;
    std::array<finger, 4> fingers_{};
};

struct progress_watch {
    std::string path;
    std::array<double, 31> stars{};

    // The file parses, every stored star count is 0 to 3, and none fell
    // (unless the player confirmed the reset, which alone writes level 30).
    void check(bool reset, const std::string& where) {
        if (!fs::exists(path)) return;
        plat::ini_file_store s(path);
        s.open();
        ASSERT_FALSE(s.unreadable()) << where;
        for (int n = 1; n <= 30; ++n) {
            const auto v = s.read("score", "nbre_etoiles" + std::to_string(n));
            if (!v) continue;
            char* end = nullptr;
            const double got = std::strtod(v->c_str(), &end);
            ASSERT_TRUE(end && *end == '\0' && !v->empty()) << where << ": nbre_etoiles" << n << "=" << *v;
            ASSERT_TRUE(got >= 0 && got <= 3) << where << ": nbre_etoiles" << n << "=" << *v;
            if (reset) stars[static_cast<std::size_t>(n)] = 0;
            ASSERT_GE(got, stars[static_cast<std::size_t>(n)]) << where << ": the stars of level " << n << " fell";
            stars[static_cast<std::size_t>(n)] = got;
        }
    }
};

struct random_play : ::testing::Test {
    fs::path dir;
    long visits_ = 0;  // screens opened
    void SetUp() override {
        dir = fs::temp_directory_path() / ("marelle-random-" + std::to_string(getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    // Plays `frames` frames from `screen` ("" for the start-up) in `mode`,
    // launching the game again whenever it ends. Returns the screens seen.
    std::map<std::string, long> play(const std::string& screen, const char* mode, long frames, unsigned seed,
                                     progress_watch& progress) {
        std::map<std::string, long> seen;
        player p(seed);
        long& visits = visits_;
        long played = 0;
        for (int launch = 0; played < frames; ++launch) {
            marelle::app::options o;
            o.headless = true;
            o.seed = seed * 1000u + static_cast<unsigned>(launch);
            o.data_dir = dir.string();
            if (launch == 0 && !screen.empty()) o.screen = screen;
            if (launch == 0 && mode) o.mode = mode;
            plat::null_draw draw;
            plat::null_audio audio;
            plat::recording_services services;
            plat::ini_file_store store(progress.path);
            marelle::app::session s(o, {&draw, &audio, &store, &services}, 720, 1280);
            const std::string err = s.boot();
            EXPECT_EQ(err, "");
            if (!err.empty()) return seen;
            bool wrote = false, reset = false, opened = false;
            s.runtime.trace.add_sink([&](const std::string& line) {
                if (line.find("\"event\":\"screen\"") != std::string::npos) opened = true;
                if (line.find("\"event\":\"ini_write\"") == std::string::npos) return;
                wrote = true;
                reset = reset || line.find("\"key\":\"nbre_etoiles30\"") != std::string::npos;
            });
            marelle::autoplay autop;
            long away = 0;
            // Presses aimed at what the screen shows (its controls, its
            // boxes) reach further than presses anywhere.
            std::vector<std::pair<double, double>> spots;
            auto aim = [&](std::mt19937& rng, double& x, double& y) {
                spots.clear();
                s.runtime.world.all([&](const eng::entity& e) { spots.emplace_back(e.x, e.y); });
                if (spots.empty()) return false;
                const auto& at = spots[std::uniform_int_distribution<std::size_t>(0, spots.size() - 1)(rng)];
                x = at.first + std::uniform_real_distribution<double>(-20, 20)(rng);
                y = at.second - 30 + std::uniform_real_distribution<double>(-20, 20)(rng);
                return true;
            };
            long on_screen = 0;
            for (; played < frames && !s.ended(); ++played) {
                bool interrupt = false;
                std::vector<eng::scripted_touch> t = p.next(s.runtime.view.height, interrupt, aim);
                if (p.autoplaying()) t = autop.next();
                // An interruption: the phone takes the game away for a while.
                if (interrupt && !away) {
                    s.set_focus(false);
                    away = 1 + static_cast<long>(played % 200);
                } else if (away && --away == 0) {
                    s.set_focus(true);
                }
                s.step(&t);
                const std::string& now = s.runtime.screens.current();
                if (opened) {
                    opened = false;
                    on_screen = 0;
                    ++visits;
                }
                ++seen[now];
                // A screen with nothing on it is not built yet, or a dead end
                // by design (room_int); any other must let the player on.
                if (s.runtime.world.size() > 0 && ++on_screen > stuck_bound) {
                    std::map<std::string, int> kinds;
                    s.runtime.world.all([&](const eng::entity& e) { ++kinds[e.kind()]; });
                    std::string what;
                    for (const auto& [k, n] : kinds) what += " " + k + " x" + std::to_string(n);
                    ADD_FAILURE() << "stuck on " << now << " for " << on_screen << " frames (seed " << seed
                                  << ", launch " << launch << ", view top " << s.runtime.view.top << "):" << what;
                    return seen;
                }
                if ((played & 15) == 0) {
                    const std::size_t n = s.runtime.world.size();
                    if (n > max_entities) {
                        ADD_FAILURE() << n << " entities on " << now << " (seed " << seed << ")";
                        return seen;
                    }
                }
                if (wrote) {
                    progress.check(reset, now + ", frame " + std::to_string(played));
                    if (::testing::Test::HasFatalFailure()) return seen;
                    wrote = reset = false;
                }
            }
        }
        return seen;
    }

    void play_mode(const char* mode) {
        const long frames = env_number("MARELLE_RANDOM_PLAY_FRAMES", 34000);
        const unsigned seed = static_cast<unsigned>(env_number("MARELLE_RANDOM_PLAY_SEED", 1));
        progress_watch progress{(dir / "marelle.ini").string(), {}};
        // A share for the start-up flow, the rest spread over the screens
        // of the table, whatever they are.
        std::vector<std::string> screens{""};
        {
            marelle::app::options o;
            o.headless = true;
            o.data_dir = (dir / "listing").string();
            plat::null_draw draw;
            plat::null_audio audio;
            plat::recording_services services;
            plat::ini_file_store store((dir / "listing" / "marelle.ini").string());
            marelle::app::session s(o, {&draw, &audio, &store, &services}, 720, 1280);
            ASSERT_EQ(s.boot(), "");
            for (const auto& def : s.runtime.screens.table()) screens.push_back(def.name);
        }
        const long each = frames / static_cast<long>(screens.size());
        std::map<std::string, long> seen;
        for (std::size_t i = 0; i < screens.size(); ++i) {
            for (const auto& [name, n] : play(screens[i], mode, each, seed + static_cast<unsigned>(i), progress))
                seen[name] += n;
            if (HasFailure()) return;
        }
        std::string names;
        for (const auto& [name, n] : seen) names += name + " " + std::to_string(n) + ", ";
        int stars = 0;
        for (double v : progress.stars) stars += static_cast<int>(v);
        RecordProperty("screens", names);
        std::printf("%s: %ld frames, %ld screens opened; frames by screen: %s%d stars stored at the end\n", mode,
                    frames, visits_, names.c_str(), stars);
    }
};

TEST_F(random_play, challenge) { play_mode("challenge"); }
TEST_F(random_play, child) { play_mode("child"); }
TEST_F(random_play, normal) { play_mode("normal"); }

}  // namespace
