// Moving the progress to another computer: the options window's Export and
// Import, pressed as a player would, on the progress file of a scratch folder.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "levels/progress.h"
#include "platform/files/ini_file_store.h"
#include "screens/menu_kinds.h"
#include "screens/options.h"
#include "../support/game_fixture.h"
#include "../support/shell_command.h"

using namespace marelle;
namespace fs = std::filesystem;

namespace {

// Puts a real ini file in a scratch folder behind the game's store, then presses the Export and
// Import buttons and reads the message they leave. play_some() fills both the memory and the file
// with a known progress. everything() takes a snapshot of the two, which the tests compare before
// and after an import. Store writes must be flushed before a snapshot, because it reads the file
// from disk.
struct transfer : game_fixture {
    fs::path dir;
    std::unique_ptr<plat::ini_file_store> file;

    void SetUp() override {
        game_fixture::SetUp();
        dir = marelle::test::fresh_temp_dir("marelle-transfer");
        file = std::make_unique<plat::ini_file_store>((dir / "marelle.ini").string());
        // The "copy" folder is not created here: the export makes it, and the test that writes its
        // own copies has to create it first.
        file->set_export_path((dir / "copy" / "marelle-progress.ini").string());
        rt.store.set_backend(file.get());
    }
    // The store holds a plain pointer to the file object, so it is detached before anything else
    // goes. The folder is removed last, once the game no longer uses it.
    void TearDown() override {
        rt.store.set_backend(nullptr);
        game_fixture::TearDown();
        fs::remove_all(dir);
    }
    fs::path copy() const { return dir / "copy" / "marelle-progress.ini"; }
    // Reads in binary, so two files compare byte for byte. A file that is missing reads as empty
    // text.
    static std::string read(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    // A failed ASSERT leaves only this helper and the calling test carries on, so a missing button
    // shows up here first.
    void open_options() {
        open("menu");
        tap<bouton_options>();
        ASSERT_NE(rt.world.first<bouton_exporter>(), nullptr);
    }
    // Looks the message up afresh each time, and gives null while there is none.
    const transfert_message* said() { return rt.world.first<transfert_message>(); }

    // A player's progress, as the game stores it.
    void play_some() {
        auto& g = eg();
        g.langue = langue_kind::chinois;
        write_langue();
        g.challenge_difficulte = 2;
        write_difficulty(2);
        g.challenge_level_unlock = 4;
        for (int lvl : {1, 2, 5, 9}) {
            // Level 9 gets a single star so that a later test can raise it above the exported
            // copy.
            g.nbre_etoiles[lvl] = lvl == 9 ? 1 : 3;
            g.score_max[lvl] = 40 + lvl;
            write_stars(lvl, true);
        }
        g.score_child_max = 77;
        // The chapter and the child best were only set in memory above. They are written here with
        // the same numbers, 4 and 77, so that memory and file agree.
        rt.store.open();
        rt.store.write_real("level", "challenge", 4);
        rt.store.write_real("score", "child", 77);
        rt.store.close();
        // Brings the file on disk up to date for the tests that read it directly.
        rt.store.flush();
    }
    // Everything the game keeps, from memory and from the file.
    std::string everything() {
        const auto& g = eg();
        std::ostringstream out;
        out << int(g.langue) << ' ' << g.challenge_difficulte << ' ' << g.challenge_level_unlock << ' '
            << g.score_child_max;
        for (int n = 1; n <= etat_global::stored_levels; ++n) out << ' ' << g.nbre_etoiles[n] << '/' << g.score_max[n];
        return out.str() + "\n" + stored();
    }
    // The file's sections and values, in an order of their own (the order of
    // a file's lines is no value).
    std::string stored() {
        std::istringstream in(read(dir / "marelle.ini"));
        std::vector<std::string> lines;
        std::string section, line;
        while (std::getline(in, line)) {
            if (line.empty()) continue;
            // Each value carries its section in front, giving lines like "[level]challenge=4".
            // Without it, the sort would mix up the keys called challenge that occur in several
            // sections.
            if (line[0] == '[') section = line;
            else lines.push_back(section + line);
        }
        std::sort(lines.begin(), lines.end());
        std::string out;
        for (const auto& l : lines) out += l + "\n";
        return out;
    }
};

}  // namespace

TEST_F(transfer, an_export_then_an_import_on_a_fresh_game_gives_back_every_value) {
    play_some();
    const std::string before = everything();
    open_options();
    tap<bouton_exporter>();
    ASSERT_NE(said(), nullptr);
    EXPECT_EQ(said()->outcome, text_id::export_fait);
    EXPECT_EQ(said()->detail, copy().string()) << "the path is shown";
    // The export is an exact copy of the progress file, not a rewritten one.
    EXPECT_EQ(read(copy()), read(dir / "marelle.ini"));

    // A new computer: no progress at all, the copy brought along.
    rt.store.set_backend(nullptr);
    // The store was detached first, because replacing the file object below destroys the one it
    // pointed to. The new object is made after the ini file is gone, so it starts with no
    // progress.
    fs::remove(dir / "marelle.ini");
    file = std::make_unique<plat::ini_file_store>((dir / "marelle.ini").string());
    file->set_export_path(copy().string());
    rt.store.set_backend(file.get());
    reset_etat_global();
    // A language other than the exported one, so the import has something visible to change.
    eg().langue = langue_kind::anglais;
    open_options();
    tap<bouton_importer>();
    ASSERT_NE(said(), nullptr);
    EXPECT_EQ(said()->outcome, text_id::import_fait) << said()->detail;
    rt.store.flush();
    EXPECT_EQ(everything(), before);
    // The window shows the language that came in.
    EXPECT_EQ(rt.world.first<drapeau_chinois>()->image_index, 1);
    // The flag of the language in use shows image 1, the other one image 0.
    EXPECT_EQ(rt.world.first<drapeau_anglais>()->image_index, 0);
}

TEST_F(transfer, an_import_keeps_the_better_of_two_progresses) {
    play_some();
    open_options();
    tap<bouton_exporter>();
    // Later, on this computer: level 9 gets its third star, level 12 one.
    eg().nbre_etoiles[9] = 3;
    write_stars(9, false);
    eg().nbre_etoiles[12] = 1;
    write_stars(12, false);
    rt.store.flush();
    // The copy still holds one star for level 9 and none for level 12. Each level keeps the higher
    // count: 3 against 1 gives 3, and 1 against nothing stays 1.
    tap<bouton_importer>();
    EXPECT_EQ(said()->outcome, text_id::import_fait);
    EXPECT_EQ(eg().nbre_etoiles[9], 3) << "a star is never taken back by an older copy";
    EXPECT_EQ(eg().nbre_etoiles[12], 1);
    EXPECT_EQ(eg().nbre_etoiles[5], 3);
}

// One bad value refuses the whole file: in the first row the valid three stars of level 4 must not
// come in either. The upper limits tried are just past the last valid value, 4 stars and chapter
// 12, while 1e400 is beyond what a double can hold. The oversized file has a valid star line after
// 2 MiB of filler, so it is refused for its size.
TEST_F(transfer, a_garbled_or_hostile_file_is_refused_with_a_message_and_changes_nothing) {
    struct row {
        const char* name;
        // A std::string with an explicit length, because the binary row contains zero bytes that
        // would end a plain C string.
        std::string contents;
        const char* said;  // in the reason
    } rows[] = {
        {"a fourth star", "[score]\nnbre_etoiles3=4\nnbre_etoiles4=3\n", "nbre_etoiles3=4"},
        {"a chapter past the last", "[level]\nchallenge=12\n", "challenge=12"},
        {"a negative best score", "[score]\nchallenge7=-5\n", "challenge7=-5"},
        {"a half star", "[score]\nnbre_etoiles2=2.5\n", "nbre_etoiles2=2.5"},
        {"a huge number", "[score]\nchild=1e400\n", "child=1e400"},
        {"a language the game has not", "[langue]\nlangue=klingon\n", "langue=klingon"},
        {"not a number", "[difficulte]\nchallenge=hard\n", "challenge=hard"},
        {"no key of the game", "[other]\nstars=3\n", "no progress"},
        {"an empty file", "", "no progress"},
        {"binary bytes", std::string("\x7f" "ELF\x02\x01\x01\0\0\0", 10) + "[score]\nnbre_etoiles1", "no progress"},
        {"larger than any progress file",
         "[score]\n" + std::string(2u << 20, '#') + "\nnbre_etoiles1=3\n", ""},
    };
    play_some();
    const std::string before = everything();
    open_options();
    fs::create_directories(copy().parent_path());
    for (const row& c : rows) {
        SCOPED_TRACE(c.name);
        { std::ofstream(copy(), std::ios::binary) << c.contents; }
        // The stream that wrote the copy was a temporary, closed at the end of its statement, so
        // the full contents are on disk before the button is pressed.
        tap<bouton_importer>();
        ASSERT_NE(said(), nullptr);
        EXPECT_EQ(said()->outcome, text_id::import_refuse) << said()->detail;
        EXPECT_FALSE(said()->detail.empty());
        EXPECT_NE(said()->detail.find(c.said), std::string::npos) << said()->detail;
        rt.store.flush();
        EXPECT_EQ(everything(), before);
    }
    // A folder where the file should be, and no file at all.
    fs::remove(copy());
    // Something is at the path but cannot be read as a file, so the answer is a refusal. Only a
    // path with nothing there gives import_absent.
    fs::create_directories(copy());
    tap<bouton_importer>();
    EXPECT_EQ(said()->outcome, text_id::import_refuse);
    fs::remove(copy());
    tap<bouton_importer>();
    EXPECT_EQ(said()->outcome, text_id::import_absent);
    EXPECT_EQ(said()->detail, copy().string());
    EXPECT_EQ(everything(), before);
}

TEST_F(transfer, a_copy_that_cannot_be_written_says_why) {
    play_some();
    // marelle.ini is an ordinary file, already on disk thanks to play_some(), so no folder can be
    // made at that path and the export has to fail.
    file->set_export_path((dir / "marelle.ini" / "marelle-progress.ini").string());  // under a file
    open_options();
    tap<bouton_exporter>();
    ASSERT_NE(said(), nullptr);
    EXPECT_EQ(said()->outcome, text_id::export_rate);
    EXPECT_FALSE(said()->detail.empty());
}
