// Replays from the outside: runs recorded by the game and played back by it
// end exactly as they ended (same events on the same frames), the kept files
// follow their rules, a playback leaves the data folder alone, and a replay
// made elsewhere is refused when it is not one.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/replay_file.h"
#include "app/session.h"
#include "platform/null/memory_store.h"
#include "platform/null/null_audio.h"
#include "platform/null/null_draw.h"
#include "platform/null/recording_services.h"

#include "../support/keyboard_player.h"
#include "../support/shell_command.h"

namespace fs = std::filesystem;

namespace {

using result = marelle::test::command_result;

result run(const std::string& args) {
    return marelle::test::run_command(std::string(MARELLE_BINARY) + " " + args + " 2>&1");
}

fs::path temp_dir(const std::string& name) { return marelle::test::fresh_temp_dir("marelle-replay-" + name); }

std::string read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

void write(const fs::path& p, const std::string& text) { std::ofstream(p, std::ios::binary) << text; }

std::vector<std::string> split_lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);) out.push_back(l);
    return out;
}

std::string join(const std::vector<std::string>& lines) {
    std::string out;
    for (const auto& l : lines) out += l + "\n";
    return out;
}

// The events that tell how a run went, with their frames.
std::vector<std::string> outcome_events(const fs::path& trace) {
    std::vector<std::string> out;
    for (const auto& l : split_lines(read(trace)))
        for (const char* e : {"\"step\"", "\"lose\"", "\"cloud\"", "\"star\"", "\"run_start\"", "\"pause\"", "\"focus\""})
            if (l.find(std::string("\"event\":") + e) != std::string::npos) out.push_back(l);
    return out;
}

const std::string fixtures = std::string(MARELLE_SOURCE_DIR) + "/tests/e2e/fixtures/";

struct round_trip_case {
    const char* name;
    const char* flags;   // the recording's command line
    const char* script;  // a touch script written for the case, or empty
    const char* end;     // the end line's kind, and its code for a loss
};

// Presses the start box, then finger F beside the first row.
#define BESIDE_THE_ROW(F)                                                      \
    "{\"frame\":10,\"touch\":[[0,384,880]]}\n{\"frame\":14,\"touch\":[]}\n"    \
    "{\"frame\":60,\"touch\":[[" #F ",600,560]]}\n{\"frame\":64,\"touch\":[]}\n"

const round_trip_case round_trips[] = {
    {"hard_level_won", "--mode challenge --lvl 12 --difficulty 2 --autoplay --frames 8000", "", "\"end\":\"cloud\""},
    {"finger_0_beside", "--mode challenge --lvl 1", BESIDE_THE_ROW(0), "\"end\":\"lose\",\"code\":0"},
    {"finger_1_beside", "--mode challenge --lvl 1", BESIDE_THE_ROW(1), "\"end\":\"lose\",\"code\":1"},
    {"finger_2_beside", "--mode challenge --lvl 1", BESIDE_THE_ROW(2), "\"end\":\"lose\",\"code\":2"},
    {"finger_3_beside", "--mode challenge --lvl 1", BESIDE_THE_ROW(3), "\"end\":\"lose\",\"code\":3"},
    {"not_together", "--mode challenge --lvl 1 --blocks 26,0 --input @held_26_not_together.jsonl", "",
     "\"end\":\"lose\",\"code\":5"},
    {"box_missed", "--mode challenge --lvl 1 --input @start.jsonl", "", "\"end\":\"lose\",\"code\":6"},
    {"held_box_let_go", "--mode challenge --lvl 1 --blocks 160,0 --input @held_160_relache_trop_tot.jsonl", "",
     "\"end\":\"lose\",\"code\":0"},
    {"child_run", "--mode child --autoplay --frames 3000", "", "\"end\":\"stopped\""},
    // Taken away by the phone mid-run, a finger down, and given back: the pause, its countdown, then a miss.
    {"interrupted", "--mode child",
     "{\"frame\":10,\"touch\":[[0,384,880]]}\n{\"frame\":14,\"touch\":[]}\n{\"frame\":40,\"touch\":[[1,100,-900]]}\n"
     "{\"frame\":45,\"focus\":false}\n{\"frame\":160,\"focus\":true}\n",
     "\"end\":\"lose\",\"code\":6"},
};

std::string expand(std::string flags) {
    for (std::size_t at; (at = flags.find('@')) != std::string::npos;) flags.replace(at, 1, fixtures);
    return flags;
}

}  // namespace

TEST(replay, a_recorded_run_plays_back_to_the_same_end_on_the_same_frames) {
    for (const auto& c : round_trips) {
        SCOPED_TRACE(c.name);
        const fs::path d = temp_dir(c.name);
        std::string flags = expand(c.flags);
        if (*c.script) {
            write(d / "script.jsonl", c.script);
            flags += " --input " + (d / "script.jsonl").string();
        }
        const auto rec = run("--headless --screen game " + flags + " --data-dir " + (d / "data").string() +
                             " --trace " + (d / "rec.jsonl").string());
        ASSERT_EQ(rec.status, 0) << rec.out;
        const fs::path replay = d / "data" / "replays" / "last.jsonl";
        const auto lines = split_lines(read(replay));
        ASSERT_GE(lines.size(), 2u);
        EXPECT_NE(lines.back().find(c.end), std::string::npos) << lines.back();
        if (std::string(c.name) == "interrupted") {
            EXPECT_NE(read(replay).find("\"focus\":false}\n"), std::string::npos);
        }
        // Written as the run went, the file is what writing it whole gives.
        marelle::replay_run parsed;
        ASSERT_EQ(marelle::app::parse_replay(read(replay), parsed), std::nullopt);
        EXPECT_EQ(marelle::replay_text(parsed), read(replay));

        const auto play = run("--headless --replay " + replay.string() + " --trace " + (d / "play.jsonl").string());
        EXPECT_EQ(play.status, 0) << play.out;
        EXPECT_NE(play.out.find("as recorded"), std::string::npos) << play.out;
        const auto recorded = outcome_events(d / "rec.jsonl"), played = outcome_events(d / "play.jsonl");
        EXPECT_FALSE(recorded.empty());
        EXPECT_EQ(played, recorded);
        fs::remove_all(d);
    }
}

TEST(replay, the_best_run_of_a_level_is_replaced_only_by_a_better_score) {
    const fs::path d = temp_dir("best");
    write(d / "lose.jsonl", BESIDE_THE_ROW(0));
    const std::string common = "--headless --screen game --mode challenge --lvl 1 --data-dir " + (d / "data").string();
    const fs::path kept = d / "data" / "replays";
    auto end_of = [](const fs::path& f) { return split_lines(read(f)).back(); };

    ASSERT_EQ(run(common + " --input " + (d / "lose.jsonl").string()).status, 0);
    const std::string lost = end_of(kept / "last.jsonl");
    EXPECT_EQ(end_of(kept / "best_challenge_1.jsonl"), lost);

    ASSERT_EQ(run(common + " --autoplay --frames 3000").status, 0);
    const std::string won = end_of(kept / "last.jsonl");
    EXPECT_NE(won.find("\"end\":\"cloud\""), std::string::npos) << won;
    EXPECT_EQ(end_of(kept / "best_challenge_1.jsonl"), won);

    // A worse run and an equal one are the last run, never the best.
    ASSERT_EQ(run(common + " --input " + (d / "lose.jsonl").string()).status, 0);
    EXPECT_EQ(end_of(kept / "last.jsonl"), lost);
    EXPECT_EQ(end_of(kept / "best_challenge_1.jsonl"), won);
    const std::string best = read(kept / "best_challenge_1.jsonl");
    ASSERT_EQ(run(common + " --autoplay --frames 3000").status, 0);
    EXPECT_EQ(read(kept / "best_challenge_1.jsonl"), best);

    // An order given on the command line is no run of the level.
    ASSERT_EQ(run(common + " --blocks 240,0 --input " + fixtures + "start.jsonl").status, 0);
    EXPECT_NE(read(kept / "last.jsonl").find("\"forced_order\":true"), std::string::npos);
    EXPECT_EQ(read(kept / "best_challenge_1.jsonl"), best);
    // Only the last and the best files are kept.
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(kept)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"best_challenge_1.jsonl", "last.jsonl"}));
    fs::remove_all(d);
}

TEST(replay, a_playback_writes_nothing_to_the_data_folder) {
    const fs::path d = temp_dir("nowrite");
    const fs::path data = d / "data";
    ASSERT_EQ(run("--headless --screen game --mode challenge --lvl 1 --autoplay --frames 3000 --data-dir " +
                  data.string()).status, 0);
    fs::copy(data / "replays" / "last.jsonl", d / "won.jsonl");
    auto snapshot = [&] {
        std::vector<std::string> out;
        for (const auto& e : fs::recursive_directory_iterator(data))
            out.push_back(e.path().string() + "=" + (e.is_regular_file() ? read(e.path()) : std::string("dir")));
        std::sort(out.begin(), out.end());
        return out;
    };
    const auto before = snapshot();
    // The won run grants three stars and a best score: writes the game makes, and keeps from the disk.
    const auto r = run("--headless --replay " + (d / "won.jsonl").string() + " --data-dir " + data.string() +
                       " --trace " + (d / "trace.jsonl").string());
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_NE(read(d / "trace.jsonl").find("\"event\":\"ini_write\""), std::string::npos);
    EXPECT_EQ(snapshot(), before);
    fs::remove_all(d);
}

TEST(replay, a_run_that_no_longer_ends_as_recorded_names_the_first_frame_that_differs) {
    const fs::path d = temp_dir("differs");
    ASSERT_EQ(run("--headless --screen game --mode challenge --lvl 1 --autoplay --frames 3000 --data-dir " +
                  (d / "data").string()).status, 0);
    auto lines = split_lines(read(d / "data" / "replays" / "last.jsonl"));
    // The steps as recorded: the third one's frame is where a late press shows.
    std::vector<std::size_t> steps;
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (lines[i].find("\"step\"") != std::string::npos) steps.push_back(i);
    ASSERT_GT(steps.size(), 3u);
    const std::string third = lines[steps[2]];
    const long third_frame = std::stol(third.substr(third.find(':') + 1));

    // The fingers from that step on pressed five frames later.
    const long end_frame = std::stol(lines.back().substr(lines.back().find(':') + 1));
    auto late = lines;
    for (std::size_t i = 1; i < late.size(); ++i) {
        if (late[i].find("\"touch\"") == std::string::npos) continue;
        const long f = std::stol(late[i].substr(late[i].find(':') + 1));
        if (f < third_frame) continue;
        late[i] = "{\"frame\":" + std::to_string(std::min(f + 5, end_frame)) + late[i].substr(late[i].find(','));
    }
    // Lines must keep growing frames: drop those the shift overtook.
    std::vector<std::string> kept{late[0]};
    long last_touch = -1;
    for (std::size_t i = 1; i < late.size(); ++i) {
        const long f = std::stol(late[i].substr(late[i].find(':') + 1));
        if (late[i].find("\"touch\"") != std::string::npos) {
            if (f <= last_touch) continue;
            last_touch = f;
        }
        kept.push_back(late[i]);
    }
    write(d / "late.jsonl", join(kept));
    auto r = run("--headless --replay " + (d / "late.jsonl").string());
    EXPECT_EQ(r.status, 1) << r.out;
    EXPECT_NE(r.out.find("differs from the recording from frame " + std::to_string(third_frame) + ":"),
              std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("version"), std::string::npos) << r.out;

    // From another version, the game says so too.
    std::string other = join(kept);
    other.replace(other.find("\"version\":\""), 16, "\"version\":\"0.0.1");
    write(d / "other.jsonl", other);
    r = run("--headless --replay " + (d / "other.jsonl").string());
    EXPECT_EQ(r.status, 1) << r.out;
    EXPECT_NE(r.out.find("recorded by version 0.0.1"), std::string::npos) << r.out;

    // A score that was never reached.
    auto richer = lines;
    richer.back().replace(richer.back().find("\"score\":"), 8, "\"score\":9");
    write(d / "richer.jsonl", join(richer));
    r = run("--headless --replay " + (d / "richer.jsonl").string());
    EXPECT_EQ(r.status, 1) << r.out;
    EXPECT_NE(r.out.find("from frame " + std::to_string(end_frame) + ": the run reached the cloud at frame " +
                         std::to_string(end_frame) + " with score 28; recorded: reached the cloud at frame " +
                         std::to_string(end_frame) + " with score 928"),
              std::string::npos)
        << r.out;
    fs::remove_all(d);
}

TEST(replay, a_file_that_is_no_sound_replay_is_refused) {
    const fs::path d = temp_dir("refused");
    ASSERT_EQ(run("--headless --screen game --mode challenge --lvl 1 --input " + fixtures +
                  "wrong_press.jsonl --data-dir " + (d / "data").string()).status, 0);
    const std::string good = read(d / "data" / "replays" / "last.jsonl");
    const auto lines = split_lines(good);
    ASSERT_GE(lines.size(), 4u);
    marelle::replay_run parsed;
    ASSERT_EQ(marelle::app::parse_replay(good, parsed), std::nullopt);

    auto with_header = [&](const std::string& from, const std::string& to) {
        std::string h = lines[0];
        const auto at = h.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        h.replace(at, from.size(), to);
        auto l = lines;
        l[0] = h;
        return join(l);
    };
    auto with_line = [&](const std::string& extra, std::size_t at) {
        auto l = lines;
        l.insert(l.begin() + static_cast<long>(at), extra);
        return join(l);
    };
    auto without_last = [&] {
        auto l = lines;
        l.pop_back();
        return join(l);
    };
    const struct {
        const char* name;
        std::string text;
        std::string says;
    } cases[] = {
        {"empty", "", "empty"},
        {"not JSON", "hello\n", "line 1: not a JSON object"},
        {"no header", join({lines.begin() + 1, lines.end()}), "no replay header"},
        {"no end line", without_last(), "truncated"},
        {"cut inside its last line", good.substr(0, good.size() - 6), "line " + std::to_string(lines.size())},
        {"another format", with_header("\"format\":1", "\"format\":7"), "format 7"},
        {"a level the game lacks", with_header("\"lvl\":1,", "\"lvl\":99,"), "\"lvl\""},
        {"a mode the game lacks", with_header("\"mode\":\"challenge\"", "\"mode\":\"../../etc/passwd\""),
         "\"mode\""},
        {"a block the catalogue lacks", with_header("\"blocks\":[", "\"blocks\":[99999,"), "no block 99999"},
        {"a random state that is none", with_header("\"random\":\"", "\"random\":\"1 2 3 "), "\"random\""},
        {"a fifth finger", with_line("{\"frame\":20,\"touch\":[[4,1,1]]}", 1), "fingers are 0 to 3"},
        {"a place past any number", with_line("{\"frame\":20,\"touch\":[[0,1e999,1]]}", 1), "line 2"},
        {"a negative frame", with_line("{\"frame\":-1,\"touch\":[]}", 1), "\"frame\""},
        {"frames going back", with_line("{\"frame\":0,\"touch\":[]}", 3), "grow"},
        {"a line after the end", good + "{\"frame\":1,\"touch\":[]}\n", "after the end"},
        {"a line of its own kind", with_line("{\"frame\":3,\"file\":\"/etc/passwd\"}", 1), "neither"},
        {"a line too long", with_line(std::string(70000, ' ') + "{}", 1), "longer than"},
        {"a finger down twice", with_line("{\"frame\":20,\"touch\":[[0,1,1],[0,2,2]]}", 1), "twice"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto err = marelle::app::parse_replay(c.text, parsed);
        ASSERT_TRUE(err.has_value());
        EXPECT_NE(err->find(c.says), std::string::npos) << *err;
    }

    // The binary stops on them with status 2, and on a folder or a missing file.
    write(d / "garbled.jsonl", without_last());
    for (const fs::path& p : {d / "garbled.jsonl", d, d / "missing.jsonl"}) {
        const auto r = run("--headless --replay " + p.string());
        EXPECT_EQ(r.status, 2) << p << r.out;
        EXPECT_NE(r.out.find("marelle: "), std::string::npos) << r.out;
    }
    // Nothing else steers a replay.
    EXPECT_EQ(run("--headless --replay x.jsonl --autoplay").status, 2);
    EXPECT_EQ(run("--headless --replay x.jsonl --input y.jsonl").status, 2);
    fs::remove_all(d);
}

namespace {

// The game as a window drives it: touches arrive as events between frames,
// not as exact sets, and are recorded from what each frame saw.
struct in_process {
    plat::null_draw draw;
    plat::null_audio audio;
    plat::memory_store store;
    plat::recording_services services;
    std::unique_ptr<marelle::app::session> s;
    std::vector<std::string> seen;  // the fingers of each frame, as the game saw them

    explicit in_process(std::optional<marelle::replay_run> replay = std::nullopt) {
        marelle::app::options o;
        o.headless = true;
        if (!replay) {
            o.screen = "game";
            o.mode = "challenge";
            o.lvl = 1;
        }
        o.assets = MARELLE_ASSET_DIR;
        s = std::make_unique<marelle::app::session>(o, marelle::app::backends{&draw, &audio, &store, &services}, 720,
                                                    1280);
        if (replay) s->play_replay(std::move(*replay));
        const std::string err = s->boot();
        EXPECT_TRUE(err.empty()) << err;
        s->runtime.after_render = [this] {
            std::ostringstream line;
            line << s->runtime.frame << ':';
            for (int i = 0; i < eng::fingers::count; ++i) {
                const auto& f = s->runtime.fingers[i];
                line << ' ' << f.x << ',' << f.y << (f.down ? 'D' : '-') << (f.up ? 'U' : '-') << (f.held ? 'H' : '-');
            }
            seen.push_back(line.str());
        };
    }
};

}  // namespace

TEST(replay, touches_that_came_between_frames_are_played_back_as_the_game_saw_them) {
    std::vector<std::string> live;
    std::string text;
    {
        in_process g;
        auto& f = g.s->runtime;
        // Far above the track, where a press loses nothing.
        const struct {
            long frame;
            void (*act)(eng::runtime&);
        } events[] = {
            // The start box pressed and let go (a run never started is not kept).
            {10, [](eng::runtime& r) { r.fingers.touch_down(7, 384, 850); }},
            {14, [](eng::runtime& r) { r.fingers.touch_up(7, 384, 850); }},
            // a tap quicker than a frame
            {30, [](eng::runtime& r) { r.fingers.touch_down(8, 100, -900), r.fingers.touch_up(8, 104, -901); }},
            // a slide, then a release where the finger had not been seen yet
            {40, [](eng::runtime& r) { r.fingers.touch_down(9, 120, -800); }},
            {41, [](eng::runtime& r) { r.fingers.touch_move(9, 130.25, -810.125); }},
            {43, [](eng::runtime& r) { r.fingers.touch_up(9, 150, -830); }},
            // a finger lifted and its number taken by a new touch in the same frame
            {50, [](eng::runtime& r) { r.fingers.touch_down(10, 60, -960), r.fingers.touch_down(11, 700, -960); }},
            {52, [](eng::runtime& r) { r.fingers.touch_up(10, 60, -960), r.fingers.touch_down(12, 80, -990); }},
            // every finger cancelled
            {55, [](eng::runtime& r) { r.fingers.cancel_all(); }},
            // the phone takes the game away with a finger down, and gives it back
            {58, [](eng::runtime& r) { r.fingers.touch_down(13, 300, -950); }},
            {60, [](eng::runtime& r) { r.set_focus(false); }},
            {63, [](eng::runtime& r) { r.set_focus(false), r.set_focus(true); }},
            {66, [](eng::runtime& r) { r.set_focus(true); }},
        };
        std::size_t next = 0;
        for (long frame = 0; frame < 90; ++frame) {
            for (; next < std::size(events) && events[next].frame == frame; ++next) events[next].act(f);
            g.s->step();
        }
        live = g.seen;
        g.s.reset();  // the game ends with the run going: it is kept too
        text = g.store.files["replays/last.jsonl"];
    }
    marelle::replay_run run;
    ASSERT_EQ(marelle::app::parse_replay(text, run), std::nullopt) << text;
    EXPECT_EQ(run.end.kind, marelle::run_end_kind::stopped);
    EXPECT_EQ(marelle::replay_text(run), text);
    in_process p(run);
    for (long frame = 0; frame < 90; ++frame) p.s->step();
    EXPECT_EQ(p.seen, live);
    EXPECT_TRUE(p.s->replay_result().done);
    EXPECT_TRUE(p.s->replay_result().same) << p.s->replay_result().what;
}

TEST(replay, a_run_past_what_a_replay_holds_is_kept_up_to_there_and_plays_back) {
    // A bound of 20 KB (the header is some 12) stands for the real one (15 MB,
    // under the 16 MB a playback reads): in a paused run, a finger sliding
    // above the track changes every frame.
    constexpr std::size_t bound = 20000;
    std::string text;
    long played_on = 0;
    {
        in_process g;
        marelle::replays().set_bound(bound);  // each game starts its keeper afresh
        auto& f = g.s->runtime;
        for (long frame = 0; frame < 800; ++frame) {
            if (frame == 10) f.fingers.touch_down(7, 384, 850);
            if (frame == 14) f.fingers.touch_up(7, 384, 850);
            if (frame == 20) f.fingers.touch_down(6, 722, 180);
            if (frame == 22) f.fingers.touch_up(6, 722, 180);
            if (frame == 30) f.fingers.touch_down(8, 300, -900);
            if (frame > 30) f.fingers.touch_move(8, 300 + frame % 50, -900 - frame % 37);
            g.s->step();
            if (text.empty() && g.store.files.count("replays/last.jsonl")) {
                text = g.store.files["replays/last.jsonl"];
                played_on = frame;
            }
        }
        // The run went on after its recording stopped, and nothing replaced it.
        EXPECT_EQ(g.s->runtime.trace.frame(), 799);
        EXPECT_EQ(g.store.files["replays/last.jsonl"], text);
        g.s.reset();
    }
    ASSERT_FALSE(text.empty()) << "the recording never stopped";
    EXPECT_LT(played_on, 799);
    EXPECT_LE(text.size(), bound + 200);
    marelle::replay_run run;
    ASSERT_EQ(marelle::app::parse_replay(text, run), std::nullopt) << text;
    EXPECT_EQ(run.end.kind, marelle::run_end_kind::stopped);
    in_process p(run);
    for (long frame = 0; frame < 800 && !p.s->replay_result().done; ++frame) p.s->step();
    EXPECT_TRUE(p.s->replay_result().done);
    EXPECT_TRUE(p.s->replay_result().same) << p.s->replay_result().what;
}

TEST(replay, a_run_played_with_keys_records_the_keys_and_plays_back_as_the_game_saw_it) {
    std::vector<std::string> live;
    std::string text;
    {
        in_process g;
        testing_support::keyboard_player player;
        auto& r = g.s->runtime;
        for (long frame = 0; frame < 3000 && g.store.files.count("replays/last.jsonl") == 0; ++frame) {
            marelle::app::script_line line;
            ASSERT_EQ(marelle::app::parse_input_line(player.next(g.s->state_line()), line), std::nullopt);
            // Beside the keys: a finger far above the track, and a key tapped
            // quicker than a frame where nothing is to be pressed.
            marelle::app::touch_set finger;
            if (frame >= 300 && frame < 310) finger.push_back({2, 100, -900});
            if (frame == 320) r.keys.press(eng::key::q), r.keys.release(eng::key::q);
            g.s->step(frame >= 300 && frame <= 310 ? &finger : nullptr, &*line.keys);
        }
        live = g.seen;
        text = g.store.files["replays/last.jsonl"];
    }
    ASSERT_FALSE(text.empty());
    EXPECT_NE(text.find("\"keys\":[\"Space\"]"), std::string::npos);
    EXPECT_NE(text.find("\"touch\":[[2,100,-900]]"), std::string::npos);
    marelle::replay_run run;
    ASSERT_EQ(marelle::app::parse_replay(text, run), std::nullopt) << text;
    EXPECT_EQ(run.end.kind, marelle::run_end_kind::cloud);
    EXPECT_EQ(marelle::replay_text(run), text);
    // The keys' own fingers are the game's: no touch line lists them.
    for (const auto& t : run.touches) EXPECT_EQ(t.held & ~std::uint8_t(1u << 2), 0) << "frame " << t.frame;
    in_process p(run);
    for (long frame = 0; frame < static_cast<long>(live.size()); ++frame) p.s->step();
    EXPECT_EQ(p.seen, live);
    EXPECT_TRUE(p.s->replay_result().done);
    EXPECT_TRUE(p.s->replay_result().same) << p.s->replay_result().what;
}

TEST(replay, the_recorded_fixtures_end_as_they_ended) {
    int played = 0;
    for (const auto& e : fs::directory_iterator(fixtures + "replays")) {
        if (e.path().extension() != ".jsonl") continue;
        SCOPED_TRACE(e.path().filename().string());
        const auto r = run("--headless --replay " + e.path().string());
        EXPECT_EQ(r.status, 0) << r.out;
        EXPECT_NE(r.out.find("as recorded"), std::string::npos) << r.out;
        ++played;
    }
    EXPECT_GT(played, 0);
}
