// The game binary from the outside: a scripted headless run that wins a
// level's three stars, the progress file it leaves, and the command line's
// refusals.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "../support/shell_command.h"

namespace fs = std::filesystem;

namespace {

using result = marelle::test::command_result;

// The arguments are shell text, so a case may carry a redirection such as "< /dev/zero", and
// options added after it still reach the binary. Standard error is joined to the output, which
// lets the tests look for messages in r.out whichever stream they were written to.
result run(const std::string& args) {
    return marelle::test::run_command(std::string(MARELLE_BINARY) + " " + args + " 2>&1");
}

fs::path temp_dir(const std::string& name) { return marelle::test::fresh_temp_dir("marelle-e2e-" + name); }

// A plain search of the text, with no JSON parsing: the needle must match the trace's spacing and
// quotes exactly. A file that cannot be opened gives an empty list, the same as a file without a
// match, so tests that expect no lines check the exit status first.
std::vector<std::string> lines_with(const fs::path& file, const std::string& needle) {
    std::ifstream in(file);
    std::vector<std::string> out;
    for (std::string l; std::getline(in, l);)
        if (l.find(needle) != std::string::npos) out.push_back(l);
    return out;
}

const std::string fixtures = std::string(MARELLE_SOURCE_DIR) + "/tests/e2e/fixtures/";

TEST(cli, a_scripted_run_wins_three_stars_and_writes_them_in_order) {
    const fs::path d = temp_dir("stars");
    const auto r = run("--headless --seed 1 --mode challenge --lvl 1 --screen game --blocks 240,241,0 --frames 400"
                       " --input " + fixtures + "stars_run.jsonl --trace " + (d / "trace.jsonl").string() +
                       " --data-dir " + d.string());
    ASSERT_EQ(r.status, 0) << r.out;
    std::vector<std::string> writes;
    // The key and the value are cut out by hand: "key":" is 7 characters long and "value":" is 9,
    // and each text then runs to the next quote. A write of key challenge with value 2 becomes
    // "challenge=2".
    for (const auto& l : lines_with(d / "trace.jsonl", "\"ini_write\"")) {
        auto key = l.substr(l.find("\"key\":\"") + 7);
        auto value = l.substr(l.find("\"value\":\"") + 9);
        writes.push_back(key.substr(0, key.find('"')) + "=" + value.substr(0, value.find('"')));
    }
    // Comparing vectors checks order and repeats as well as content. The first two stars each
    // write the count and then the chapter; the third puts challenge1=3 between them, and writes
    // challenge=2 a second time.
    const std::vector<std::string> want = {"nbre_etoiles1=1", "challenge=1", "nbre_etoiles1=2", "challenge=2",
                                           "nbre_etoiles1=3", "challenge1=3", "challenge=2"};
    EXPECT_EQ(writes, want);
    const auto analytics = lines_with(d / "trace.jsonl", "\"analytics\"");
    // One unlock is reported although challenge=2 is written twice above: the repeated write must
    // not send a second one.
    ASSERT_EQ(analytics.size(), 1u);
    EXPECT_NE(analytics[0].find("deblocage_level 2"), std::string::npos);
    EXPECT_EQ(lines_with(d / "trace.jsonl", "\"cloud\"").size(), 1u);

    // Any ordinary INI reader reads back the same values.
    if (std::system("command -v python3 >/dev/null 2>&1") != 0) GTEST_SKIP() << "no python3";
    // interpolation=None makes configparser take a percent sign as an ordinary character. The
    // program prints the three values separated by spaces, which is the "3 3 2" expected below.
    const std::string py = "python3 -c \"import configparser,sys; c=configparser.ConfigParser(interpolation=None);"
                           " c.read(sys.argv[1]); print(c['score']['nbre_etoiles1'], c['score']['challenge1'],"
                           " c['level']['challenge'])\" " + (d / "marelle.ini").string();
    FILE* p = popen(py.c_str(), "r");
    char buf[256] = {};
    ASSERT_NE(fgets(buf, sizeof buf, p), nullptr);
    pclose(p);
    EXPECT_EQ(std::string(buf), "3 3 2\n");
    fs::remove_all(d);
}

TEST(cli, bad_input_is_refused_with_a_clear_message_and_status_2) {
    const fs::path d = temp_dir("bad");
    {
        std::ofstream(d / "bad.jsonl") << "{\"frame\":1,\"touch\":[]}\n{\"frame\":2,\"touch\":[[0,1]]}\n";
        std::ofstream(d / "bad_focus.jsonl") << "{\"frame\":1,\"focus\":false}\n{\"frame\":2,\"focus\":\"back\"}\n";
        std::ofstream(d / "bad_key.jsonl") << "{\"frame\":1,\"keys\":[\"S\"]}\n{\"frame\":2,\"keys\":[\"Spacebar\"]}\n";
        std::ofstream(d / "bad_keys.jsonl") << "{\"frame\":1,\"keys\":\"S\"}\n";
        std::ofstream(d / "key_number.jsonl") << "{\"frame\":1,\"keys\":[22]}\n";
    }
    struct refusal {
        std::string args, message;
    };
    // Cut to 32 bits, 4294967297 would become block 1, and 2147483648 would become a negative
    // number. 99999999999999999999 does not fit 64 bits either, and so gets the other message.
    // /dev/zero has neither an end nor a line break, so those two cases finish only because the
    // reader gives up at its line limit.
    const refusal cases[] = {
        {"--headless --fly", "unknown option: --fly"},
        {"--headless --screen nowhere", "no such screen: nowhere"},
        {"--headless --mode fast", "no such mode: fast"},
        {"--headless --lvl 30", "no such level: 30"},
        {"--headless --difficulty 3", "must be 0, 1 or 2"},
        {"--headless --blocks 1,999,0", "no block 999"},
        {"--headless --blocks 1,x", "not a block number"},
        // Numbers past an int are refused as they were written, not wrapped.
        {"--headless --blocks 4294967297", "no block 4294967297"},
        {"--headless --blocks 2147483648", "no block 2147483648"},
        {"--headless --blocks -1", "no block -1"},
        {"--headless --blocks 99999999999999999999", "not a block number"},
        {"--headless --screenshot shot.png", "expected FRAME:PATH"},
        {"--headless --layers some", "--layers: all, no-texts or texts-only, not some"},
        {"--headless --display 720", "expected WIDTHxHEIGHT"},
        {"--headless --display 0x1280", "expected WIDTHxHEIGHT"},
        {"--headless --display 720x1280x3", "expected WIDTHxHEIGHT"},
        {"--headless --input " + (d / "bad.jsonl").string(), "bad.jsonl:2:"},
        {"--headless --input " + (d / "bad_focus.jsonl").string(), "bad_focus.jsonl:2: \"focus\" must be true or false"},
        {"--headless --input " + (d / "bad_key.jsonl").string(), "bad_key.jsonl:2: no key is named \"Spacebar\""},
        {"--headless --input " + (d / "bad_keys.jsonl").string(), "bad_keys.jsonl:1: \"keys\" must be a list"},
        {"--headless --input " + (d / "key_number.jsonl").string(), "key_number.jsonl:1: each key must be a key's name"},
        {"--headless --input " + (d / "none.jsonl").string(), "cannot read the input script"},
        {"--headless --assets " + (d / "no-assets").string(), "missing asset folder: " + (d / "no-assets").string()},
        {"--headless --input " + d.string(), "the input script " + d.string() + " is a folder"},
        {"--headless --input /dev/zero", "/dev/zero:1: a line longer than 65536 bytes"},
        {"--headless --interactive < /dev/zero", "interactive input, frame 0: a line longer than 65536 bytes"},
        {"--headless --interactive --trace -", "the standard output carries the interactive state"},
    };
    for (const auto& c : cases) {
        // The five frames bound a run that wrongly accepts its arguments: it then ends and fails
        // the status check instead of playing on.
        const auto r = run(c.args + " --data-dir " + d.string() + " --frames 5");
        EXPECT_EQ(r.status, 2) << c.args << "\n" << r.out;
        EXPECT_NE(r.out.find(c.message), std::string::npos) << c.args << "\n" << r.out;
    }
    fs::remove_all(d);
}

TEST(cli, two_copies_on_one_data_folder_keep_each_others_progress) {
    // Copy B reads the empty folder and waits (interactive); copy A wins level
    // 1's three stars and opens chapter 2; then B loses level 1 with none and
    // saves its zeros: the stars and the chapter stay.
    const fs::path d = temp_dir("two-copies");
    const std::string bin = MARELLE_BINARY, dir = d.string();
    // The braces feed copy B one line, then hold its input open until a_done exists. Copy A starts
    // once b.out has some content, so B is already running. A's progress is copied to a.ini before
    // a_done lets B go on, because B's own save may come at any time after that. The semicolon
    // before touch releases B even if A fails, and "wait $!" makes B's exit status the status of
    // the script.
    const std::string script =
        "{ printf '{\"touch\":[]}\\n'; while [ ! -e " + dir + "/a_done ]; do sleep 0.02; done; "
        "printf '{\"touch\":[[0,384,850]]}\\n{\"touch\":[]}\\n{\"touch\":[]}\\n{\"touch\":[]}\\n"
        "{\"touch\":[[0,100,300]]}\\n{\"touch\":[]}\\n{\"touch\":[]}\\n'; } | " + bin +
        " --headless --interactive --mode challenge --lvl 1 --screen game --data-dir " + dir + " > " + dir + "/b.out & "
        "while [ ! -s " + dir + "/b.out ]; do sleep 0.02; done; " + bin +
        " --headless --seed 1 --mode challenge --lvl 1 --screen game --blocks 240,241,0 --frames 400 --input " +
        fixtures + "stars_run.jsonl --data-dir " + dir + " && cp " + dir + "/marelle.ini " + dir + "/a.ini; touch " +
        dir + "/a_done; wait $!";
    // The script goes into a file because it is full of quotes and backslashes that would need
    // escaping once more on a command line.
    std::ofstream(d / "two.sh") << script << "\n";
    const auto r = marelle::test::run_command("bash " + (d / "two.sh").string() + " 2>&1");
    ASSERT_EQ(r.status, 0) << r.out;
    // A file that is not there reads as an empty string. So if copy A failed and a.ini was not
    // made, the comparison below fails, although the script's status speaks for B alone.
    auto slurp = [](const fs::path& p) {
        std::ifstream in(p);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    const std::string won = "[score]\nnbre_etoiles1=3\nchallenge1=3\n\n[level]\nchallenge=2\n";
    ASSERT_EQ(slurp(d / "a.ini"), won);
    // B did save over it: its lost run's zeros are in its trace.
    const std::string b = slurp(d / "b.out");
    EXPECT_NE(b.find("\"event\":\"lose\""), std::string::npos);
    EXPECT_NE(b.find("\"key\":\"nbre_etoiles1\",\"value\":\"0\""), std::string::npos);
    EXPECT_EQ(slurp(d / "marelle.ini"), won);
    fs::remove_all(d);
}

TEST(cli, a_killed_saves_temporaries_go_at_the_next_start_up) {
    const fs::path d = temp_dir("leftovers");
    fs::create_directories(d / "replays");
    // The first two names are those of files the game saves, followed by .tmp and a number. The
    // third has the same ending on another name, so a clean-up that went by the ending alone would
    // fail the last check.
    for (const fs::path& p : {d / "marelle.ini.tmp.1", d / "replays" / "last.jsonl.tmp.4194000", d / "mine.tmp.1"})
        std::ofstream(p) << "half a save";
    const auto r = run("--headless --frames 1 --data-dir " + d.string());
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_FALSE(fs::exists(d / "marelle.ini.tmp.1"));
    EXPECT_FALSE(fs::exists(d / "replays" / "last.jsonl.tmp.4194000"));
    // Beside the progress file, only its own temporaries are the game's.
    EXPECT_TRUE(fs::exists(d / "mine.tmp.1"));
    fs::remove_all(d);
}

TEST(cli, the_development_screenshot_control_saves_demo_png_headless) {
    const fs::path d = temp_dir("dev-shot");
    // The faint dot at (40, 40) of the menu, pressed and released.
    std::ofstream(d / "press.jsonl") << "{\"frame\":30,\"touch\":[[0,40,40]]}\n{\"frame\":32,\"touch\":[]}\n";
    // The run starts inside the folder because demo.png is looked for there and the command gives
    // no path for it; the input and the trace are relative names for the same reason. After the
    // cd, MARELLE_BINARY still has to lead to the binary, so a relative path would not do.
    const auto r = marelle::test::run_command("cd " + d.string() + " && " + MARELLE_BINARY +
                                              " --headless --dev --screen menu --frames 40 --data-dir " + d.string() +
                                              " --input press.jsonl --trace trace.jsonl 2>&1");
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(lines_with(d / "trace.jsonl", "\"event\":\"screenshot\"").size(), 1u);
    ASSERT_TRUE(fs::exists(d / "demo.png"));
    std::ifstream png(d / "demo.png", std::ios::binary);
    // A PNG file starts with the byte 0x89 and then the letters PNG, hence the comparison from
    // magic + 1. The buffer starts as zeros, so an empty or very short file fails the check
    // instead of comparing leftover memory.
    char magic[8] = {};
    png.read(magic, 8);
    EXPECT_EQ(std::string(magic + 1, 3), "PNG");
    fs::remove_all(d);
}

TEST(cli, touches_far_off_the_display_play_on_as_presses_off_it) {
    const fs::path d = temp_dir("far");
    {
        std::ofstream f(d / "far.jsonl");
        // 3e9 is past the largest 32-bit int, 2147483647, and 1e308 is near the largest double,
        // about 1.8e308, so scaling it up can overflow. A finger on the display comes along in
        // frames 2 and 6, so ordinary presses are handled beside the extreme ones.
        f << "{\"frame\":2,\"touch\":[[0,3e9,-3e9],[1,-3e9,3e9],[2,1e308,-1e308],[3,384,880]]}\n"
          << "{\"frame\":4,\"touch\":[[0,-3e9,-3e9]]}\n{\"frame\":6,\"touch\":[[0,3e9,3e9],[1,384,880]]}\n"
          << "{\"frame\":8,\"touch\":[]}\n";
    }
    for (const char* screen : {"game", "menu", "challenge_1"}) {
        const auto r = run("--headless --mode challenge --lvl 1 --screen " + std::string(screen) + " --frames 20" +
                           " --input " + (d / "far.jsonl").string() + " --data-dir " + d.string());
        // Nothing but the exit status is checked: a crash or a refusal of the input would both
        // make it other than 0.
        EXPECT_EQ(r.status, 0) << screen << "\n" << r.out;
    }
    fs::remove_all(d);
}

TEST(cli, progress_that_cannot_be_read_or_saved_is_said_once_and_play_goes_on) {
    const fs::path d = temp_dir("store");
    // The trace goes to the test's own folder, not to the data folder, because in these cases the
    // data folder may be unusable. Each case adds its own --data-dir.
    const std::string stars = " --headless --seed 1 --mode challenge --lvl 1 --screen game --blocks 240,241,0"
                              " --frames 400 --input " + fixtures + "stars_run.jsonl --trace " +
                              (d / "trace.jsonl").string();
    struct store_case {
        const char* what;
        std::string data_dir, event, message;
    };
    // A folder in the file's place reads as no progress; the save then fails.
    fs::create_directories(d / "folder" / "marelle.ini");
    std::ofstream(d / "plain") << "not a folder";
    // A socket in the file's place is there, and cannot be opened, even by root.
    fs::create_directories(d / "sock");
    {
        const std::string sock = (d / "sock" / "marelle.ini").string();
        int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un a{};
        a.sun_family = AF_UNIX;
        // The path and its closing zero must fit in sun_path, hence "less than" and not "at most".
        // This has to come before the strcpy below, which does not check the length itself.
        ASSERT_LT(sock.size(), sizeof a.sun_path);
        std::strcpy(a.sun_path, sock.c_str());
        // bind creates the socket's entry in the folder. Closing the descriptor does not remove
        // that entry, so it is still there when the game looks for its progress file.
        ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
        ::close(fd);
    }
    // A long comment line before the stars: read cut at the limit, the save would drop them.
    fs::create_directories(d / "big");
    // The x's alone are 65536 bytes, exactly 64 KiB, so the lines around them take the file over
    // the limit. The stars stand after them, where a reader that stopped at the limit would not
    // reach.
    const std::string big = "[langue]\nlangue=anglais\n;" + std::string(64u << 10, 'x') + "\n[score]\nnbre_etoiles1=3\n";
    std::ofstream(d / "big" / "marelle.ini", std::ios::binary) << big;
    fs::create_directories(d / "noreplays");
    std::ofstream(d / "noreplays" / "replays") << "a file where the replays' folder should be";
    const store_case cases[] = {
        {"the replays' folder is a file", (d / "noreplays").string(), "save_error",
         "cannot save to " + (d / "noreplays" / "replays" / "last.jsonl").string()},
        {"a file over 64 KiB", (d / "big").string(), "load_error", "larger than 64 KiB"},
        {"the data folder is a file", (d / "plain").string(), "save_error", "cannot save to " + (d / "plain").string()},
        {"a folder where the file should be", (d / "folder").string(), "save_error", "cannot save to "},
        {"a file that cannot be opened", (d / "sock").string(), "load_error",
         "cannot read " + (d / "sock" / "marelle.ini").string()},
    };
    for (const auto& c : cases) {
        const auto r = run(stars + " --data-dir " + c.data_dir);
        EXPECT_EQ(r.status, 0) << c.what << "\n" << r.out;
        // All the cases share one trace path, so this count relies on a run starting the trace
        // afresh. Lines left by the case before, which may have the same event, would make it two.
        const auto said = lines_with(d / "trace.jsonl", "\"" + c.event + "\"");
        EXPECT_EQ(said.size(), 1u) << c.what;
        EXPECT_NE(r.out.find(c.message), std::string::npos) << c.what << "\n" << r.out;
        // Looks for a second "marelle:" after the first, so one message at most may carry that
        // prefix. The colon matters: folder names with marelle-e2e- and the file name marelle.ini
        // do not count. With no first match, npos + 1 wraps to 0, and the search from the start
        // again finds nothing.
        EXPECT_EQ(r.out.find("marelle:", r.out.find("marelle:") + 1), std::string::npos) << c.what << "\n" << r.out;
        // The win is still reached, so the failed load or save did not stop the run.
        EXPECT_EQ(lines_with(d / "trace.jsonl", "\"cloud\"").size(), 1u) << c.what;
    }
    // The failed save must have left the folder in place, neither removed nor replaced by a file.
    EXPECT_TRUE(fs::is_directory(d / "folder" / "marelle.ini"));
    {
        std::ifstream in(d / "big" / "marelle.ini", std::ios::binary);
        // The comparison stands inside EXPECT_TRUE so that a failure prints the short message and
        // not two texts of over 64 KiB.
        EXPECT_TRUE(std::string(std::istreambuf_iterator<char>(in), {}) == big) << "the oversize file was written over";
    }
    EXPECT_TRUE(fs::is_socket(d / "sock" / "marelle.ini"));
    fs::remove_all(d);
}

TEST(cli, broken_assets_stop_the_start_up_naming_the_file) {
    const fs::path d = temp_dir("assets");
    // Each case starts from a copy of the real assets and breaks one thing.
    auto copy = [&](const std::string& name) {
        const fs::path a = d / name;
        fs::copy(MARELLE_ASSET_DIR, a, fs::copy_options::recursive);
        return a;
    };
    // Replaces each line that begins with start, whole. The text is read completely before the
    // same file is opened again, since that opening empties it. Callers end start with a space, as
    // in "spr_fond ", so that a longer name with the same beginning is left alone.
    auto replace_line = [](const fs::path& file, const std::string& start, const std::string& with) {
        std::ifstream in(file, std::ios::binary);
        std::string text((std::istreambuf_iterator<char>(in)), {}), out;
        std::istringstream lines(text);
        for (std::string l; std::getline(lines, l);) out += (l.rfind(start, 0) == 0 ? with : l) + "\n";
        std::ofstream(file, std::ios::binary | std::ios::trunc) << out;
    };
    struct asset_case {
        std::string what, assets, message;
        bool screenshot;
    };
    std::vector<asset_case> cases;
    // The link points to itself, so following it fails with an error. That is a different case
    // from a folder that is simply missing.
    fs::create_directory_symlink(d / "loop", d / "loop");
    cases.push_back({"a folder that cannot be looked at", (d / "loop").string(),
                     "cannot read the asset folder " + (d / "loop").string(), false});
    std::ofstream(d / "plain") << "x";
    cases.push_back({"a file for a folder", (d / "plain").string(), "the asset folder " + (d / "plain").string() +
                     " is not a folder", false});
    {
        const fs::path a = copy("huge");
        // The list and the mask's header are given the same three numbers, in a different order,
        // so that a disagreement between them is not what gets refused. 8000 x 8000 x 1000 is 64
        // thousand million pixels, and the file holds nothing but its header: the refusal has to
        // come from the claimed size.
        replace_line(a / "sprites.txt", "spr_fond ", "spr_fond 1000 8000 8000 0 0 bbox");
        std::ofstream(a / "sprites" / "spr_fond.mask", std::ios::binary | std::ios::trunc) << "MASK 8000 8000 1000\n";
        cases.push_back({"a mask that claims a huge image", a.string(),
                         "mask too large: " + (a / "sprites" / "spr_fond.mask").string(), false});
    }
    {
        const fs::path a = copy("short");
        // 4000 x 4000 is 16 million pixels, a size that is let through, so here the refusal comes
        // from the data missing after the header.
        replace_line(a / "sprites.txt", "spr_fond ", "spr_fond 1 4000 4000 0 0 bbox");
        std::ofstream(a / "sprites" / "spr_fond.mask", std::ios::binary | std::ios::trunc) << "MASK 4000 4000 1\n";
        cases.push_back({"a mask shorter than its header says", a.string(),
                         "mask is truncated: " + (a / "sprites" / "spr_fond.mask").string(), false});
    }
    {
        const fs::path a = copy("nopng");
        fs::remove(a / "sprites" / "spr_fond.png");
        // The last value adds --screenshot to the run. The two cases about PNG files set it; the
        // folder and mask cases are refused without it.
        cases.push_back({"a missing image", a.string(),
                         "cannot read the image " + (a / "sprites" / "spr_fond.png").string(), true});
    }
    {
        const fs::path a = copy("badpng");
        // The bytes begin as a PNG file does, but the rest of the signature is wrong. The file is
        // there and can be opened, so it is the decoding that fails.
        std::ofstream(a / "fonts" / "font_craie.png", std::ios::binary | std::ios::trunc) << "\x89PNG not really";
        cases.push_back({"an image that does not decode", a.string(),
                         "cannot read the image " + (a / "fonts" / "font_craie.png").string(), true});
    }
    for (const auto& c : cases) {
        const auto r = run("--headless --frames 3 --data-dir " + d.string() + " --assets " + c.assets +
                           (c.screenshot ? " --screenshot 1:" + (d / "shot.png").string() : std::string()));
        EXPECT_EQ(r.status, 2) << c.what << "\n" << r.out;
        EXPECT_NE(r.out.find(c.message), std::string::npos) << c.what << "\n" << r.out;
    }
    fs::remove_all(d);
}

TEST(cli, focus_lines_take_the_game_away_and_back_without_playing_the_time_between) {
    const fs::path d = temp_dir("focus");
    {
        // A short touch at frame 10 gets the game going before the focus is lost. The two focus
        // lines are 300 frames apart, which leaves a long stretch in which any activity would show
        // in the trace.
        std::ofstream(d / "away.jsonl") << "{\"frame\":10,\"touch\":[[0,384,880]]}\n{\"frame\":14,\"touch\":[]}\n"
                                           "{\"frame\":100,\"focus\":false}\n{\"frame\":400,\"focus\":true}\n";
    }
    const auto r = run("--headless --mode child --screen game --frames 600 --input " + (d / "away.jsonl").string() +
                       " --trace " + (d / "trace.jsonl").string() + " --data-dir " + d.string());
    ASSERT_EQ(r.status, 0) << r.out;
    const auto focus = lines_with(d / "trace.jsonl", "\"event\":\"focus\"");
    ASSERT_EQ(focus.size(), 2u);
    EXPECT_EQ(focus[0], "{\"frame\":100,\"event\":\"focus\",\"focus\":false}");
    EXPECT_EQ(focus[1], "{\"frame\":400,\"event\":\"focus\",\"focus\":true}");
    // The child run paused at once and counts three from its return.
    const auto pauses = lines_with(d / "trace.jsonl", "\"event\":\"pause\"");
    ASSERT_EQ(pauses.size(), 2u);
    EXPECT_EQ(pauses[0], "{\"frame\":100,\"event\":\"pause\",\"pause\":1,\"why\":\"interruption\"}");
    // The pause ends at frame 490, 90 frames after the return at 400. The time spent away takes
    // nothing off the countdown.
    EXPECT_EQ(pauses[1], "{\"frame\":490,\"event\":\"pause\",\"pause\":0,\"why\":\"countdown\"}");
    // Nothing at all happens while the game is away.
    std::ifstream in(d / "trace.jsonl");
    for (std::string l; std::getline(in, l);) {
        // {"frame": is 9 characters long, so the number starts at index 9 and std::stol stops at
        // the comma after it. This relies on the frame being the first field of every trace line.
        const long f = std::stol(l.substr(9));
        // Both bounds are exclusive: frames 100 and 400 have lines of their own, the focus changes
        // and the pause checked above.
        EXPECT_FALSE(f > 100 && f < 400) << l;
    }
    fs::remove_all(d);
}

TEST(cli, the_built_in_player_takes_up_a_run_paused_by_an_interruption_and_wins_it) {
    const fs::path d = temp_dir("autoplay-away");
    {
        // Focus is lost while the built-in player is in the middle of the level. No touch is
        // scripted, so the player alone has to get the run going again after frame 360.
        std::ofstream(d / "away.jsonl") << "{\"frame\":300,\"focus\":false}\n{\"frame\":360,\"focus\":true}\n";
    }
    const auto r = run("--headless --autoplay --mode challenge --lvl 1 --screen game --frames 1500 --input " +
                       (d / "away.jsonl").string() + " --trace " + (d / "trace.jsonl").string() + " --data-dir " +
                       d.string());
    ASSERT_EQ(r.status, 0) << r.out;
    const auto pauses = lines_with(d / "trace.jsonl", "\"event\":\"pause\"");
    ASSERT_EQ(pauses.size(), 2u);
    EXPECT_NE(pauses[0].find("\"frame\":300,"), std::string::npos) << pauses[0];
    EXPECT_NE(pauses[1].find("countdown"), std::string::npos) << pauses[1];
    // 1500 frames have to cover the time away, the countdown and the rest of the level, as the win
    // must come before the run ends.
    EXPECT_EQ(lines_with(d / "trace.jsonl", "\"event\":\"cloud\"").size(), 1u);
    EXPECT_TRUE(lines_with(d / "trace.jsonl", "\"event\":\"lose\"").empty());
    fs::remove_all(d);
}

// "--trace -" writes to the standard output exactly what a trace file gets.
TEST(cli, the_trace_on_the_standard_output_is_the_trace_file) {
    const fs::path d = temp_dir("trace-stdout");
    const std::string play = "--headless --seed 1 --mode challenge --lvl 1 --screen game --blocks 240,241,0 --frames 400"
                             " --input " + fixtures + "stars_run.jsonl";
    ASSERT_EQ(run(play + " --data-dir " + (d / "a").string() + " --trace " + (d / "trace.jsonl").string()).status, 0);
    // run() is not used here because it joins standard error to the output, and a single message
    // there would spoil the exact comparison. The two runs have separate data folders, so the
    // second does not start with the stars saved by the first.
    const std::string cmd = std::string(MARELLE_BINARY) + " " + play + " --data-dir " + (d / "b").string() +
                            " --trace - 2>/dev/null";
    FILE* p = popen(cmd.c_str(), "r");
    std::string out;
    char buf[4096];
    while (std::size_t n = fread(buf, 1, sizeof buf, p)) out.append(buf, n);
    ASSERT_EQ(pclose(p), 0);
    std::ifstream f(d / "trace.jsonl");
    const std::string file((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    // Makes sure that the traces hold real events, as two empty ones would be equal too.
    EXPECT_NE(file.find("\"event\":\"star\""), std::string::npos);
    EXPECT_EQ(out, file);
    fs::remove_all(d);
}

TEST(cli, asking_for_the_start_up_screen_plays_the_start_up_once) {
    // --screen ini is the normal flow: one start-up (one ad set-up, one load),
    // then the flags 45 frames later, as with no --screen at all.
    const fs::path d = temp_dir("screen-ini");
    const std::string play = "--headless --seed 1 --frames 60 --trace ";
    // Both runs have the same seed and a data folder of their own, so the --screen option is the
    // one difference that could show in the traces. 60 frames reach past the change of screen at
    // frame 45.
    ASSERT_EQ(run(play + (d / "plain.jsonl").string() + " --data-dir " + (d / "a").string()).status, 0);
    ASSERT_EQ(run(play + (d / "ini.jsonl").string() + " --data-dir " + (d / "b").string() + " --screen ini").status, 0);
    std::ifstream a(d / "plain.jsonl"), b(d / "ini.jsonl");
    const std::string plain((std::istreambuf_iterator<char>(a)), std::istreambuf_iterator<char>());
    const std::string ini((std::istreambuf_iterator<char>(b)), std::istreambuf_iterator<char>());
    // Equality alone would also hold if both runs went wrong in the same way, so one start-up and
    // the arrival at init_langue are checked on their own.
    EXPECT_EQ(lines_with(d / "ini.jsonl", "\"name\":\"ini\"").size(), 1u);
    EXPECT_NE(plain.find("\"name\":\"init_langue\""), std::string::npos);
    EXPECT_EQ(ini, plain);
    fs::remove_all(d);
}

TEST(cli, print_blocks_lists_every_row_of_the_catalogue) {
    const auto r = run("--print-blocks");
    ASSERT_EQ(r.status, 0);
    std::istringstream in(r.out);
    std::vector<std::string> rows;
    for (std::string l; std::getline(in, l);) rows.push_back(l);
    EXPECT_EQ(rows.size(), 1319u);
    EXPECT_EQ(rows.front(), "0 1 000N000");
    // The line breaks around the text tie it to whole lines that follow each other: "26 1" cannot
    // match inside a line for block 126, and the three rows must be neighbours in this order. Rows
    // count from 1 within a block, while blocks count from 0.
    EXPECT_NE(r.out.find("\n26 1 0020200\n26 2 U000000\n26 3 0001000\n"), std::string::npos);
    EXPECT_NE(r.out.find("\n241 1 000Q000"), std::string::npos);
}

TEST(cli, the_interactive_mode_prints_a_state_line_before_each_frame) {
    const fs::path d = temp_dir("interactive");
    // The doubled backslash leaves \n for the shell's printf to turn into a line break. After the
    // second line the pipe closes, and the end of the input is what ends the game, as no --frames
    // is given.
    const std::string cmd = std::string("printf '{\"touch\":[]}\\n{\"touch\":[[0,384,850]]}\\n' | ") + MARELLE_BINARY +
                            " --headless --interactive --mode challenge --lvl 1 --screen game --data-dir " +
                            d.string();
    FILE* p = popen(cmd.c_str(), "r");
    std::vector<std::string> lines;
    char buf[1 << 16];
    std::string acc;
    while (std::size_t n = fread(buf, 1, sizeof buf, p)) acc.append(buf, n);
    pclose(p);
    std::istringstream in(acc);
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    // One line before each of the two frames, one more before the input ran out.
    ASSERT_EQ(lines.size(), 3u);
    // rfind with position 0 tests whether the line starts with this text. The game is still on its
    // start-up screen here, since this state is printed before frame 0 is played.
    EXPECT_EQ(lines[0].rfind("{\"frame\":0,\"screen\":\"ini\"", 0), 0u) << lines[0].substr(0, 80);
    EXPECT_NE(lines[1].find("\"screen\":\"game\""), std::string::npos);
    EXPECT_NE(lines[1].find("\"kind\":\"case_start\""), std::string::npos);
    EXPECT_NE(lines[1].find("\"moteur\":{"), std::string::npos);
    // The events in a state line are those that came before it: the second line shows the change
    // of screen made in frame 0.
    EXPECT_NE(lines[1].find("\"events\":[{\"frame\":0,\"event\":\"screen\""), std::string::npos);
    fs::remove_all(d);
}

// The state lines of an interactive game started with these arguments in
// folder d, fed these input lines.
std::vector<std::string> interactive_lines(const fs::path& d, const std::string& args, const std::string& input) {
    const fs::path in_file = d / "input.jsonl";
    // Input from a file needs no shell quoting, so callers can pass JSON lines as they are. The
    // temporary stream is closed here, before the command reads the file.
    std::ofstream(in_file) << input;
    const std::string cmd = std::string(MARELLE_BINARY) + " --headless --interactive " + args + " --data-dir " +
                            d.string() + " < " + in_file.string();
    FILE* p = popen(cmd.c_str(), "r");
    std::string acc;
    char buf[1 << 16];
    while (std::size_t n = fread(buf, 1, sizeof buf, p)) acc.append(buf, n);
    // An EXPECT, because an ASSERT cannot be used in a function that returns a value. The lines
    // are handed back even after a failure; callers check their number, which is one more than the
    // input lines.
    EXPECT_EQ(pclose(p), 0);
    std::istringstream in(acc);
    std::vector<std::string> lines;
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    return lines;
}

// The state lines of an interactive run of level 1 fed these input lines.
std::vector<std::string> interactive_level_1(const fs::path& d, const std::string& input) {
    return interactive_lines(d, "--mode challenge --lvl 1 --screen game", input);
}

TEST(cli, the_interactive_mode_takes_focus_beside_or_instead_of_touches) {
    const fs::path d = temp_dir("interactive-focus");
    // The three lines cover a touch list alone, a focus change alone and both together.
    const auto lines = interactive_level_1(d, "{\"touch\":[]}\n{\"focus\":false}\n{\"touch\":[],\"focus\":true}\n");
    ASSERT_EQ(lines.size(), 4u);
    // Away after the frame that saw the focus go, back before the next one.
    const bool focused[] = {true, true, false, true};
    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_NE(lines[i].find(focused[i] ? "\"focus\":true" : "\"focus\":false"), std::string::npos) << i;
    fs::remove_all(d);
}

TEST(cli, the_interactive_mode_takes_keys_and_shows_the_fingers_they_make) {
    const fs::path d = temp_dir("interactive-keys");
    // Space presses the start box, S goes down beside it, a touch beside the
    // keys takes the next finger; then a line with touches alone leaves the
    // keys held.
    const auto lines = interactive_level_1(d, "{\"keys\":[]}\n{\"keys\":[\"Space\"]}\n"
                                              "{\"keys\":[\"Space\",\"s\"],\"touch\":[[2,700,100]]}\n{\"touch\":[]}\n");
    ASSERT_EQ(lines.size(), 5u);
    // Cuts out the part from "fingers" up to "entities", so that a key or a position shown
    // elsewhere in the state cannot satisfy a check on the fingers. This needs "fingers" to come
    // before "entities" in the line.
    auto fingers = [](const std::string& l) { return l.substr(l.find("\"fingers\":"), l.find("\"entities\":") - l.find("\"fingers\":")); };
    // The raw position is in pixels of the display: 720 pixels for 768 units is 0.9375, so x = 384
    // gives 360 and y = 850 gives 796.875.
    EXPECT_NE(fingers(lines[2]).find("{\"x\":384,\"y\":850,\"held\":true,\"raw_x\":360,\"raw_y\":796.875,\"key\":\"Space\"}"),
              std::string::npos) << fingers(lines[2]);
    EXPECT_NE(lines[2].find("\"keys\":[\"Space\"]"), std::string::npos);
    EXPECT_NE(fingers(lines[3]).find("\"key\":\"S\""), std::string::npos) << fingers(lines[3]);
    EXPECT_NE(fingers(lines[3]).find("{\"x\":700,\"y\":100,\"held\":true"), std::string::npos) << fingers(lines[3]);
    // The key was sent as a small "s" and is shown as "S". It is listed before Space although
    // Space went down first, so the list does not follow the order of pressing.
    EXPECT_NE(lines[3].find("\"keys\":[\"S\",\"Space\"]"), std::string::npos);
    EXPECT_NE(lines[4].find("\"keys\":[\"S\",\"Space\"]"), std::string::npos);
    // The empty touch list has lifted the touched finger, while both keys are still listed as
    // held.
    EXPECT_EQ(fingers(lines[4]).find("\"x\":700,\"y\":100,\"held\":true"), std::string::npos) << fingers(lines[4]);
    fs::remove_all(d);
}

}  // namespace

// What the contrast measurement reads: the texts of a screenshot frame with
// their rectangles on the display, and the same frame without its texts.
TEST(cli, text_boxes_name_the_texts_of_a_screenshot_frame_and_layers_leave_them_out) {
    const fs::path d = temp_dir("text-boxes");
    fs::create_directories(d / "data");
    // English is set in the progress file beforehand, so that the texts looked for below are
    // known. The data folder is kept apart from the pictures and the list of texts.
    std::ofstream(d / "data" / "marelle.ini") << "[langue]\nlangue=anglais\n";
    std::string png[2];
    const char* layers[2] = {"all", "no-texts"};
    for (int i = 0; i < 2; ++i) {
        const fs::path shot = d / (std::string(layers[i]) + ".png");
        // Frames count from 0, so 61 frames are the fewest that include frame 60, the one
        // captured.
        ASSERT_EQ(run("--headless --data-dir " + (d / "data").string() + " --screen room_quitter --frames 61" +
                      " --layers " + layers[i] + " --screenshot 60:" + shot.string() + " --text-boxes " +
                      (d / "texts.jsonl").string())
                      .status,
                  0);
        std::ifstream in(shot, std::ios::binary);
        png[i].assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        ASSERT_FALSE(png[i].empty());
    }
    // The runs differ in --layers alone, so equal pictures would mean that the texts had not been
    // left out.
    EXPECT_NE(png[0], png[1]);
    const auto question = lines_with(d / "texts.jsonl", "\"text\":\"You don't want to play with me anymore???\"");
    ASSERT_EQ(question.size(), 1u);
    EXPECT_NE(question[0].find("\"frame\":60"), std::string::npos);
    EXPECT_NE(question[0].find("\"font\":\"font_craie\""), std::string::npos);
    // The box lies on the 720 x 1280 display.
    const auto at = question[0].find("\"box\":[");
    ASSERT_NE(at, std::string::npos);
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    // The format starts at the field's own name and allows no other layout. A result of 4 means
    // that all four corner values were read; with fewer, the checks below would compare the zeros
    // set above.
    ASSERT_EQ(std::sscanf(question[0].c_str() + at, "\"box\":[%lf,%lf,%lf,%lf]", &x1, &y1, &x2, &y2), 4);
    EXPECT_GE(x1, 0);
    EXPECT_GE(y1, 0);
    EXPECT_LE(x2, 720);
    EXPECT_LE(y2, 1280);
    EXPECT_LT(x1, x2);
    EXPECT_LT(y1, y2);
    // The three answers are there too.
    EXPECT_EQ(lines_with(d / "texts.jsonl", "\"text\":\"OK, I'll stay...\"").size(), 1u);
    fs::remove_all(d);
}

// The number after `"name":` in the first place of a state line that has it.
double field_after(const std::string& line, const std::string& name) {
    // The first match in the line counts, so a caller who wants a field of one part, such as the
    // first finger's raw_y, must cut the line down to that part before the call.
    const auto at = line.find("\"" + name + "\":");
    EXPECT_NE(at, std::string::npos) << name << " in " << line.substr(0, 200);
    // The 3 stands for the two quotes and the colon around the name: for top, 6 characters are
    // skipped. A missing field returns 0 after the failed check above, so the caller goes on with
    // a number.
    return at == std::string::npos ? 0 : std::strtod(line.c_str() + at + name.size() + 3, nullptr);
}

TEST(cli, a_scripted_finger_drags_the_level_map_one_to_one_on_every_display) {
    // A finger down at 900 on the shown view, then up it 100 units a frame:
    // the map follows it 100 units a frame, whatever the display's pixels.
    for (const char* display : {"720x1280", "1080x1920"}) {
        SCOPED_TRACE(display);
        // A new folder for each display, so that the second run does not start from anything the
        // first one saved.
        const fs::path d = temp_dir("map-drag");
        std::ofstream(d / "marelle.ini") << "[level]\nchallenge=11\n";  // no drawing girl gliding the view
        const auto lines = interactive_lines(
            d, std::string("--screen challenge_1 --display ") + display,
            "{\"touch\":[]}\n{\"touch\":[[0,384,900]]}\n{\"touch\":[[0,384,800]]}\n{\"touch\":[[0,384,700]]}\n");
        // A state line before each frame and one after the last.
        ASSERT_EQ(lines.size(), 5u);
        // std::stoi stops at the x, so "720x1280" gives 720 and a scale of 0.9375; 1080 gives
        // 1.40625.
        const double px_per_unit = std::stoi(display) / 768.0;
        // State 2 is the first one printed after the press, and the press alone must not move the
        // map: top is 370 there, then 470 and 570 as the finger moves up.
        for (int i = 2; i <= 4; ++i) {
            EXPECT_NEAR(field_after(lines[i], "top"), 370 + 100 * (i - 2), 1e-6) << "state " << i;
            const auto fingers = lines[i].substr(lines[i].find("\"fingers\""));
            // The movement needs two states with the finger down, so it is measured from state 3
            // on. The finger's 100 units are 93.75 pixels on the smaller display and 140.625 on
            // the larger, while the map moves 100 units on both.
            if (i > 2) {
                const auto before = lines[i - 1].substr(lines[i - 1].find("\"fingers\""));
                // The finger went up the display 100 units' worth of pixels.
                EXPECT_NEAR(field_after(before, "raw_y") - field_after(fingers, "raw_y"), 100 * px_per_unit, 1e-6);
            }
        }
        fs::remove_all(d);
    }
}
