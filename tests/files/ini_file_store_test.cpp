// Tests of the progress file: what survives a save and a reload, what a
// damaged file still yields, what cannot be written, and when saving fails.
#include "platform/files/ini_file_store.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <random>
#include <sstream>

#include "engine/store.h"
#include "engine/trace.h"
#include "progress_fixture.h"

namespace {

using namespace progress_fixture;
using plat::ini_file_store;
using values = std::map<key, std::string>;
using namespace std::string_literals;

// Only keys that read() finds enter the map, so a missing key stays distinct from one with an
// empty value. Comparing the result with an expected map therefore checks both the values that
// should be there and the absence of the other game keys. A key outside game_keys() goes unnoticed
// here.
values read_all(ini_file_store& s) {
    values out;
    for (const auto& k : game_keys())
        if (auto v = s.read(k.first, k.second)) out[k] = *v;
    return out;
}

// rfind with position 0 can match only at the start of the line, so this is a prefix test, and its
// bool adds 0 or 1. With "[" it counts section headers and skips a bracket inside a value, as in
// "langue=x [level]".
int count_lines_starting(const std::string& text, const std::string& start) {
    std::istringstream in(text);
    int n = 0;
    for (std::string line; std::getline(in, line);) n += line.rfind(start, 0) == 0;
    return n;
}

// The first store and facade are gone before the second pair opens, so whatever the second one
// reads must have come from the disk.
TEST(IniFileStore, EveryGameKeyRoundTripsThroughTheGameFacade) {
    scratch_dir dir;
    const std::string path = dir / "marelle.ini";
    eng::trace tr;
    {
        // The backend is declared before the facade, which is given its address. Locals are
        // destroyed in reverse order, so st goes first and its pointer is valid for as long as st
        // exists.
        ini_file_store file(path);
        eng::store st(tr);
        st.set_backend(&file);
        st.open();
        st.write_string("langue", "langue", "fr");
        st.write_real("difficulte", "challenge", 2);
        st.write_real("level", "challenge", 17);
        // Each challenge gets a number of its own, from 1007 to 30007, so two swapped keys would
        // show. The star counts run through 0 to 3, and the 0 written for i = 4 must come back as
        // a stored zero rather than as the default.
        for (int i = 1; i <= 30; ++i) {
            st.write_real("score", "challenge" + std::to_string(i), i * 1000 + 7);
            st.write_real("score", "nbre_etoiles" + std::to_string(i), i % 4);
        }
        st.write_real("score", "child", -3);
        ASSERT_TRUE(st.close());
    }
    ini_file_store file(path);
    eng::store st(tr);
    st.set_backend(&file);
    st.open();
    // The defaults in these reads differ from what was stored ("en" against "fr", -1 against the
    // numbers), so a lost key cannot pass as a good one.
    EXPECT_EQ(st.read_string("langue", "langue", "en"), "fr");
    EXPECT_EQ(st.read_real("difficulte", "challenge", -1), 2);
    EXPECT_EQ(st.read_real("level", "challenge", -1), 17);
    for (int i = 1; i <= 30; ++i) {
        EXPECT_EQ(st.read_real("score", "challenge" + std::to_string(i), -1), i * 1000 + 7) << i;
        EXPECT_EQ(st.read_real("score", "nbre_etoiles" + std::to_string(i), -1), i % 4) << i;
    }
    EXPECT_EQ(st.read_real("score", "child", -1), -3);
    // Sections come out in the order they were first written, one header each.
    const std::string text = slurp(path);
    // The text also fixes the number format: the real 2 is saved as "2", with no decimals. A blank
    // line separates the sections.
    EXPECT_EQ(text.rfind("[langue]\nlangue=fr\n\n[difficulte]\nchallenge=2\n\n[level]\n", 0), 0u) << text;
    // The sections are langue, difficulte, level and score. The score writes alternate between two
    // kinds of key, yet must all land under a single header.
    EXPECT_EQ(count_lines_starting(text, "["), 4);
    EXPECT_TRUE(st.close());
}

// Text goes in as the game gave it and comes back the same, except that it is
// trimmed and kept on one line; the sentinel key shows nothing leaked out.
TEST(IniFileStore, TextValuesComeBackAsWrittenOrSanitised) {
    // read_back is expected twice, from the store that took the write and from a fresh one after
    // the save, so cleaning up the text cannot wait until the file is written.
    struct tcase {
        const char* name;
        std::string written, read_back;
    };
    // The literals are split after some escapes because \x takes every hex digit that follows:
    // "\xA7ais" would swallow the "a". Each line break or control byte becomes one blank, so
    // "\r\n" leaves two. The s suffix keeps the NUL, which would otherwise end the string.
    const tcase cases[] = {
        {"plain", "fr", "fr"},
        {"utf8", "fran\xC3\xA7" "ais \xE6\x97\xA5\xE6\x9C\xAC", "fran\xC3\xA7" "ais \xE6\x97\xA5\xE6\x9C\xAC"},
        {"inline comment lookalike", "a ; b", "a ; b"},
        {"separators", "x=y:z", "x=y:z"},
        {"comment and section marks", "#x [y] ;z", "#x [y] ;z"},
        {"percent", "50%", "50%"},
        {"empty", "", ""},
        {"surrounding blanks", " \t padded \t ", "padded"},
        {"no-break spaces", "\xC2\xA0" "fr" "\xE3\x80\x80", "fr"},
        {"line breaks", "a\nb\r\nc\rd", "a b  c d"},
        {"injected section", "x\n[level]\nchallenge=99", "x [level] challenge=99"},
        {"control bytes", "a\0b\x1b" "c"s, "a b c"},
        {"not utf8", "fr\xFF\xC3", "fr??"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        scratch_dir dir;
        const std::string path = dir / "marelle.ini";
        {
            ini_file_store s(path);
            s.open();
            // This is the sentinel. If the "injected section" value kept its line breaks, the file
            // would hold a second challenge under [level], and 99 would replace the 3 on reload.
            s.write("level", "challenge", "3");
            s.write("langue", "langue", c.written);
            EXPECT_EQ(s.read("langue", "langue"), c.read_back) << "before saving";
            ASSERT_TRUE(s.close());
        }
        ini_file_store s(path);
        s.open();
        EXPECT_EQ(s.read("langue", "langue"), c.read_back);
        EXPECT_EQ(s.read("level", "challenge"), "3");
        EXPECT_EQ(count_lines_starting(slurp(path), "["), 2);
    }
}

// Damaged files: each must open, give back the keys it still holds intact and
// nothing for the rest, and be rewritten cleanly on the next save.
TEST(IniFileStore, DamagedFilesYieldTheirGoodKeysAndNothingElse) {
    // The seed is fixed and the standard defines the output of mt19937, so the garbage is the same
    // in every run.
    std::mt19937 rng(20240611);
    std::string garbage(4096, '\0');
    for (char& c : garbage) c = static_cast<char>(rng());

    struct tcase {
        const char* name;
        std::optional<std::string> bytes;  // nullopt: no file at all
        values expected;
    };
    // A line is taken or dropped whole. "nbre_eto" has no separator and goes, while
    // "challenge1=45" without a newline is kept. A NUL or invalid UTF-8 drops its line, and if
    // that line is a header, the keys below it are hidden too: in "NUL at the start", langue is
    // lost but [score] is read. The too-long child line has 6 + 193 = 199 bytes, one more than a
    // save accepts.
    const tcase cases[] = {
        {"missing", std::nullopt, {}},
        {"empty", "", {}},
        {"truncated mid key", "[score]\nchallenge1=5\nnbre_eto", {{{"score", "challenge1"}, "5"}}},
        {"last line without newline", "[score]\nchild=1\nchallenge1=45", {{{"score", "child"}, "1"}, {{"score", "challenge1"}, "45"}}},
        {"truncated section header", "[level]\nchallenge=3\n[sco", {{{"level", "challenge"}, "3"}}},
        {"broken header hides its keys from the section before",
         "[level]\nchallenge=3\n[sco\nchallenge=7\n[score]\nchild=1\n",
         {{{"level", "challenge"}, "3"}, {{"score", "child"}, "1"}}},
        {"NUL bytes", "[score]\nchallenge1=5\nchallenge2=4\0\0\0\nchallenge3=7\n"s,
         {{{"score", "challenge1"}, "5"}, {{"score", "challenge3"}, "7"}}},
        {"NUL at the start", "\0\0[langue]\nlangue=fr\n[score]\nchild=2\n"s, {{{"score", "child"}, "2"}}},
        {"invalid UTF-8", "[langue]\nlangue=fr\xFF\xFE\n[score]\nchild=2\n", {{{"score", "child"}, "2"}}},
        {"random bytes then a good section", garbage + "\n[score]\nchild=4\n", {{{"score", "child"}, "4"}}},
        {"lines without '='", "[score]\njunk line\nchild=1\n=\n==5\n", {{{"score", "child"}, "1"}}},
        {"very long line", "[score]\nchallenge1=" + std::string(60000, '9') + "\nchallenge2=8\n", {{{"score", "challenge2"}, "8"}}},
        // A reader with a 200-byte line buffer would cut this line after 199
        // bytes and read the rest as "child=9".
        {"long line with a key in its tail", "[score]\n" + std::string(199, 'x') + "child=9\n", {}},
        // Readable here, but longer than what is ever written, so a save
        // would pass on a line other readers cut in two.
        {"line longer than a save writes", "[score]\nchild=" + std::string(193, '1') + "\n", {}},
        {"duplicate key: last wins", "[score]\nchild=1\nchild=2\n", {{{"score", "child"}, "2"}}},
        {"':' as the separator", "[score]\nchild:4\nchallenge1 : 5=x\n", {{{"score", "child"}, "4"}, {{"score", "challenge1"}, "5=x"}}},
        {"key with ':' after '=' keeps it in the value", "[score]\nchild=1:2\n", {{{"score", "child"}, "1:2"}}},
        {"section with blanks inside its brackets hides its keys",
         "[score]\nchild=1\n[ level ]\nchallenge=3\n", {{{"score", "child"}, "1"}}},
        {"duplicate sections merge",
         "[score]\nchallenge1=1\n[level]\nchallenge=2\n[score]\nchallenge2=3\n",
         {{{"score", "challenge1"}, "1"}, {{"level", "challenge"}, "2"}, {{"score", "challenge2"}, "3"}}},
        {"keys before any section", "challenge=9\nchild=9\n[level]\nchallenge=2\n", {{{"level", "challenge"}, "2"}}},
        {"CRLF", "[langue]\r\nlangue=fr\r\n[score]\r\nchild=3\r\n", {{{"langue", "langue"}, "fr"}, {{"score", "child"}, "3"}}},
        {"lone CR", "[score]\rchild=3\rchallenge1=4\r", {{{"score", "child"}, "3"}, {{"score", "challenge1"}, "4"}}},
        {"BOM", "\xEF\xBB\xBF[langue]\nlangue=fr\n", {{{"langue", "langue"}, "fr"}}},
        {"blanks around everything", "  [level]  \n\t challenge \t=\t 12 \t\n", {{{"level", "challenge"}, "12"}}},
        {"comments", "; saved by hand\n[score]\n# note\nchild=5 ; five\n", {{{"score", "child"}, "5 ; five"}}},
        {"indented line is its own key", "[score]\nchild=1\n    challenge1=2\n", {{{"score", "child"}, "1"}, {{"score", "challenge1"}, "2"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        scratch_dir dir;
        const std::string path = dir / "marelle.ini";
        if (c.bytes) spit(path, *c.bytes);
        {
            ini_file_store s(path);
            s.open();
            EXPECT_EQ(read_all(s), c.expected);
            // An empty section name must not reach keys that stand before the first header, such
            // as "challenge=9" in the case for them.
            EXPECT_EQ(s.read("", "challenge"), std::nullopt);
            // No case holds this key, so the write only adds to what was read. It is also needed
            // to make close() save, since a close without writes leaves the file as it is.
            s.write("difficulte", "challenge", "1");
            ASSERT_TRUE(s.close());
        }
        // After the rewrite the file must hold the good keys plus the new one. A damaged line
        // copied through in a form that has become readable would show up as an extra entry.
        values after = c.expected;
        after[{"difficulte", "challenge"}] = "1";
        ini_file_store s(path);
        s.open();
        EXPECT_EQ(read_all(s), after) << slurp(path);
    }
}

// The bytes are taken as unsigned char because a signed char would make UTF-8 bytes from 0x80 up
// negative, and they would then fail the test against 0x20.
bool plain_text(const std::string& s) {
    for (unsigned char c : s)
        if (c < 0x20 && c != '\t') return false;
    return true;
}

// Randomly damaged copies of a real file: whatever the store reads from one
// must be text on one line, and must read back the same after a save.
TEST(IniFileStore, WhatADamagedFileYieldsSurvivesTheNextSave) {
    scratch_dir dir;
    const std::string path = dir / "marelle.ini";
    {
        ini_file_store s(path);
        // The values look like "challenge1 12", with a blank inside, so trimming at the ends must
        // leave the middle alone.
        for (const auto& k : game_keys()) s.write(k.first, k.second, k.second + " 12");
        ASSERT_TRUE(s.close());
    }
    const std::string good = slurp(path);
    // The rounds repeat from run to run with the same standard library. Another library may turn
    // the same generator output into other positions, so a failing round number need not carry
    // over.
    std::mt19937 rng(7);
    // These bytes either mean something to an INI reader or break the text: 0xC3 opens a two-byte
    // UTF-8 sequence and 0xFF occurs in no valid one. The elements are single chars, so sizeof
    // gives their count.
    const char specials[] = {'\0', '\n', '\r', '[', ']', '=', ';', ' ', '\xC3', '\xFF'};
    for (int round = 0; round < 300; ++round) {
        std::string bytes = good;
        // Between 1 and 12 edits pile up on the same copy, each one working on what the edit
        // before it left.
        for (int n = std::uniform_int_distribution<int>(1, 12)(rng); n > 0; --n) {
            // The upper bound needs at least one byte, as size() - 1 would wrap round on an empty
            // string. That is why an emptied copy is refilled with "[" at the end of each pass.
            std::size_t at = std::uniform_int_distribution<std::size_t>(0, bytes.size() - 1)(rng);
            char c = specials[rng() % sizeof specials];
            switch (rng() % 4) {
                case 0: bytes[at] = c; break;
                case 1: bytes.insert(bytes.begin() + static_cast<long>(at), c); break;
                // erase() stops at the end of the string, so a length of up to 39 is fine near the
                // end, and a length of 0 removes nothing.
                case 2: bytes.erase(at, rng() % 40); break;
                // Cuts the file off at a random byte, as an interrupted write would. With at = 0
                // nothing is left.
                default: bytes.resize(at); break;
            }
            if (bytes.empty()) bytes = "[";
        }
        SCOPED_TRACE("round " + std::to_string(round));
        spit(path, bytes);
        values first;
        {
            ini_file_store s(path);
            s.open();
            first = read_all(s);
            for (const auto& [k, v] : first) ASSERT_TRUE(plain_text(v)) << k.first << "/" << k.second;
            // Without a write, close() would leave the damaged bytes in place and the second read
            // would only repeat the first. The map is given the same change below, whether or not
            // the key had survived.
            s.write("level", "challenge", "5");
            ASSERT_TRUE(s.close());
        }
        first[{"level", "challenge"}] = "5";
        ini_file_store s(path);
        s.open();
        // ASSERT ends the test at the first bad round, so the output holds just that round's
        // bytes.
        ASSERT_EQ(read_all(s), first) << bytes;
    }
}

TEST(IniFileStore, DuplicatesCollapseToOneLineWhenWritten) {
    scratch_dir dir;
    const std::string path = dir / "marelle.ini";
    spit(path, "[score]\nchild=1\nchallenge1=4\nchild=2\n[level]\nchallenge=6\n[score]\nchild=3\n");
    {
        ini_file_store s(path);
        s.open();
        // The last value wins across repeated sections as well: child is 1, then 2, then 3 in the
        // second [score].
        EXPECT_EQ(s.read("score", "child"), "3");
        s.write("score", "child", "8");
        ASSERT_TRUE(s.close());
    }
    const std::string text = slurp(path);
    // A key keeps the place where it first appeared, so child stays ahead of challenge1 although
    // its last value came from the end of the file. The second [score] is folded into the first.
    EXPECT_EQ(text, "[score]\nchild=8\nchallenge1=4\n\n[level]\nchallenge=6\n");
}

TEST(IniFileStore, WritesTheFileCannotHoldAreRefusedAndReported) {
    // With "child=" the longest line a 200-byte line buffer reads whole is 198 bytes.
    const std::string longest(198 - 6, '7');
    struct tcase {
        const char* name;
        std::string section, key, value;
    };
    // Each entry would come back as something else, or not at all. "a:b=1" would split at the
    // colon into the key "a" with the value "b=1", and "[child=1" would start like a header. The
    // last value has 193 sevens, which makes a line of 199 bytes.
    const tcase refused[] = {
        {"empty section", "", "child", "1"},
        {"']' in section", "sc]ore", "child", "1"},
        {"section a 50-byte buffer would cut", std::string(50, 's'), "child", "1"},
        {"blank at a section's end", "score ", "child", "1"},
        {"line break in section", "sc\nore", "child", "1"},
        {"empty key", "score", "", "1"},
        {"'=' in key", "score", "a=b", "1"},
        {"':' in key", "score", "a:b", "1"},
        {"key read as a section", "score", "[child", "1"},
        {"key read as a comment", "score", ";child", "1"},
        {"key read as a hash comment", "score", "#child", "1"},
        {"blank around key", "score", " child", "1"},
        {"line break in key", "score", "ch\nild", "1"},
        {"line too long to read back", "score", "child", longest + "7"},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.name);
        scratch_dir dir;
        const std::string path = dir / "marelle.ini";
        spit(path, "[langue]\nlangue=fr\n");
        {
            ini_file_store s(path);
            s.open();
            s.write("level", "challenge", "4");
            s.write(c.section, c.key, c.value);
            // The refusal happens at the write itself: the value is not held in memory until the
            // save.
            EXPECT_EQ(s.read(c.section, c.key), std::nullopt);
            // False does not mean that nothing was saved. It reports that some write was lost,
            // while the write to level still reaches the disk, as the second store shows.
            EXPECT_FALSE(s.close());
        }
        ini_file_store s(path);
        s.open();
        EXPECT_EQ(s.read("langue", "langue"), "fr");
        EXPECT_EQ(s.read("level", "challenge"), "4") << "the other writes are still saved";
        EXPECT_EQ(s.read(c.section, c.key), std::nullopt);
        // Only [langue] and [level] may be there. A refused write must not leave behind an empty
        // header for its section.
        EXPECT_EQ(count_lines_starting(slurp(path), "["), 2);
    }

    // The counterpart of the last refused case: 6 + 192 = 198 bytes is still accepted and read
    // back, so the limit is exact on both sides.
    scratch_dir dir;
    const std::string path = dir / "marelle.ini";
    {
        ini_file_store s(path);
        s.write("score", "child", longest);
        EXPECT_TRUE(s.close());
    }
    ini_file_store s(path);
    // This store was not opened explicitly, so read() must find the saved value without an open()
    // call.
    EXPECT_EQ(s.read("score", "child"), longest);
}

TEST(IniFileStore, CloseWithoutWritesLeavesTheDiskAlone) {
    scratch_dir dir;
    const std::string path = dir / "marelle.ini";
    // The duplicate key makes a rewrite visible in the text, since saving would collapse the two
    // lines into one.
    spit(path, "[score]\nchild=1\nchild=2\n");
    // The word struct is needed because the function stat has the same name and hides the type.
    struct stat before {}, after {};
    ASSERT_EQ(::stat(path.c_str(), &before), 0);
    {
        ini_file_store s(path);
        s.open();
        EXPECT_EQ(s.read("score", "child"), "2");
        EXPECT_TRUE(s.close());
    }
    ASSERT_EQ(::stat(path.c_str(), &after), 0);
    // Replacing a file through a temporary and a rename gives the path a new inode, so this
    // notices a save even if the text came out the same.
    EXPECT_EQ(before.st_ino, after.st_ino) << "the file was replaced";
    EXPECT_EQ(slurp(path), "[score]\nchild=1\nchild=2\n");

    // The same rule for a file whose folders do not exist: opening, reading and closing must not
    // create them, and checking the topmost one is enough.
    const std::string nowhere = dir / "not/yet/marelle.ini";
    ini_file_store s(nowhere);
    s.open();
    EXPECT_EQ(s.read("score", "child"), std::nullopt);
    EXPECT_TRUE(s.close());
    EXPECT_FALSE(std::filesystem::exists(dir / "not"));
}

TEST(IniFileStore, SavingCreatesMissingFoldersAndKeepsOtherKeysWithoutAnExplicitOpen) {
    scratch_dir dir;
    const std::string path = dir / "a/b/c/marelle.ini";
    {
        ini_file_store s(path);
        s.open();
        s.write("langue", "langue", "en");
        s.write("score", "child", "2");
        ASSERT_TRUE(s.close());
    }
    {
        // Written without open(): the keys already on disk must not be lost.
        ini_file_store s(path);
        // Starting from an empty document here would save only child and wipe out langue, which
        // the last store checks for.
        s.write("score", "child", "5");
        ASSERT_TRUE(s.close());
    }
    ini_file_store s(path);
    s.open();
    EXPECT_EQ(s.read("langue", "langue"), "en");
    EXPECT_EQ(s.read("score", "child"), "5");
}

// Each setup makes the save fail in a different step; the old file (if any)
// must stay as it was and no temporary may be left behind.
TEST(IniFileStore, CloseReportsAFailedSaveAndLeavesTheOldFile) {
    const std::string old = "[score]\nchild=1\n";
    // setup is a plain function pointer, so the lambdas in the table must not capture anything.
    // They get the scratch folder as an argument.
    struct tcase {
        const char* name;
        std::string rel_path;
        void (*setup)(const scratch_dir&);
    };
    const tcase cases[] = {
        {"folder is a regular file", "plain/marelle.ini",
         [](const scratch_dir& d) { spit(d / "plain", "not a folder"); }},
        {"a parent folder is a regular file", "plain/deeper/marelle.ini",
         [](const scratch_dir& d) { spit(d / "plain", "not a folder"); }},
        {"the file's place holds a folder", "marelle.ini",
         [](const scratch_dir& d) {
             std::filesystem::create_directory(d / "marelle.ini");
             // The file inside keeps the folder from being empty, so neither a rename nor an rmdir
             // can clear it out of the way.
             spit(d / "marelle.ini/keep", "x");
         }},
        {"the temporary cannot be created", "marelle.ini",
         [](const scratch_dir& d) {
             spit(d / "marelle.ini", "[score]\nchild=1\n");
             // The temporary is named after the file with ".tmp." and the process id added. The
             // store runs in this process, so getpid() gives the same id, and a folder of that
             // name blocks the creation.
             std::filesystem::create_directory(d / ("marelle.ini.tmp." + std::to_string(::getpid())));
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        scratch_dir dir;
        c.setup(dir);
        // The listing is taken after the setup, so it includes the obstacle itself. It holds names
        // only, and a leftover temporary would add one.
        const auto before = folder_entries(dir.path());
        ini_file_store s(dir / c.rel_path);
        s.open();
        s.write("score", "child", "2");
        EXPECT_FALSE(s.close());
        EXPECT_EQ(folder_entries(dir.path()), before);
        // Only the last case starts with a regular marelle.ini. In the others there is no old
        // content to compare.
        if (std::filesystem::is_regular_file(dir / "marelle.ini")) {
            EXPECT_EQ(slurp(dir / "marelle.ini"), old);
        }
    }
}

TEST(IniFileStore, CloseReportsAReadOnlyFolder) {
    if (::geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders";
    scratch_dir dir;
    const std::string folder = dir / "ro";
    std::filesystem::create_directory(folder);
    spit(folder + "/marelle.ini", "[score]\nchild=1\n");
    // Mode 0555 still allows the file to be found and read but no entry to be added. The file
    // itself stays writable, so close() fails only because a save has to create a new file in the
    // folder. The scratch_dir destructor restores the mode before deleting.
    ASSERT_EQ(::chmod(folder.c_str(), 0555), 0);
    ini_file_store s(folder + "/marelle.ini");
    s.open();
    EXPECT_EQ(s.read("score", "child"), "1");
    s.write("score", "child", "2");
    EXPECT_FALSE(s.close());
    EXPECT_EQ(slurp(folder + "/marelle.ini"), "[score]\nchild=1\n");
    EXPECT_EQ(folder_entries(folder), std::vector<std::string>{"marelle.ini"});
}

// Not a regular file in the file's place: reading must neither block (a FIFO
// with no writer) nor fail the game.
TEST(IniFileStore, AFifoInPlaceOfTheFileReadsAsMissing) {
    scratch_dir dir;
    const std::string path = dir / "marelle.ini";
    ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0);
    ini_file_store s(path);
    // A plain blocking open of a FIFO for reading waits until a writer comes, and there is none,
    // so such an open would hang the test here.
    s.open();
    EXPECT_EQ(s.read("score", "child"), std::nullopt);
    s.write("score", "child", "1");
    EXPECT_TRUE(s.close());
    // The save has put a regular file in the FIFO's place. Were the FIFO still there, slurp()
    // would wait for a writer.
    EXPECT_EQ(slurp(path), "[score]\nchild=1\n");
}

// Puts environment variables back at the end of a scope. The environment belongs to the whole
// process, so later tests would otherwise see the changed values. The guard must be made before
// the first change, since it records what it finds at that moment.
class env_guard {
public:
    // The name pointers are kept as they are, so they must outlive the guard, as string literals
    // do. The values are copied, because a later setenv may overwrite what getenv returned. An
    // unset variable is recorded as nullopt, apart from an empty one, and is unset again at the
    // end.
    explicit env_guard(std::vector<const char*> names) {
        for (const char* n : names) {
            const char* v = std::getenv(n);
            saved_.emplace_back(n, v ? std::optional<std::string>(v) : std::nullopt);
        }
    }
    ~env_guard() {
        for (auto& [n, v] : saved_) v ? ::setenv(n, v->c_str(), 1) : ::unsetenv(n);
    }

private:
    std::vector<std::pair<const char*, std::optional<std::string>>> saved_;
};

TEST(IniFileStore, DefaultDataDirFollowsXdg) {
    env_guard guard({"XDG_DATA_HOME", "HOME"});
    struct tcase {
        const char *xdg, *home, *expected;
    };
    // nullptr means unset and "" means set but empty. A relative or empty XDG_DATA_HOME is passed
    // over in favour of HOME, and without a usable HOME the answer is the current folder. A
    // trailing slash must not be doubled.
    const tcase cases[] = {
        {"/data", "/home/u", "/data/marelle"},
        {"/data/", "/home/u", "/data/marelle"},
        {"relative/data", "/home/u", "/home/u/.local/share/marelle"},
        {"", "/home/u", "/home/u/.local/share/marelle"},
        {nullptr, "/home/u/", "/home/u/.local/share/marelle"},
        {nullptr, nullptr, "."},
        {"relative", "", "."},
    };
    for (const auto& c : cases) {
        // Building a std::string from a null pointer is undefined, so an unset variable gets a
        // label.
        SCOPED_TRACE(std::string(c.xdg ? c.xdg : "(unset)") + " / " + (c.home ? c.home : "(unset)"));
        c.xdg ? ::setenv("XDG_DATA_HOME", c.xdg, 1) : ::unsetenv("XDG_DATA_HOME");
        c.home ? ::setenv("HOME", c.home, 1) : ::unsetenv("HOME");
        // The variables change between cases, so the folder must be worked out anew on each call
        // and not remembered from the first.
        EXPECT_EQ(ini_file_store::default_data_dir(), c.expected);
    }
}

}  // namespace
