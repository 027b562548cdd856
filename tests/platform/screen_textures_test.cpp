// The textures a window holds, screen by screen: a screen's images are there
// when it opens (decoded on other threads while the transition before it
// plays), and gone once it is left; the Chinese font only in Chinese. Played
// on the off-screen renderer with the window's way of loading, the game's
// own assets and its table of which images each screen draws.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "effects/transition.h"
#include "engine/runtime.h"
#include "game/etat_global.h"
#include "game/player_textures.h"
#include "game/texts.h"
#include "platform/null/memory_store.h"
#include "platform/null/null_audio.h"
#include "platform/null/recording_services.h"
#include "platform/sdl/sdl_draw.h"
#include "platform/sdl/sdl_platform.h"
#include "screens/challenge_1.h"
#include "screens/screen_table.h"
#include "../support/shell_command.h"

namespace fs = std::filesystem;
using namespace marelle;

namespace {

struct held_textures : ::testing::Test {
    plat::sdl_platform p;
    plat::sdl_draw* sdl = nullptr;
    eng::runtime rt;
    plat::null_audio audio;
    plat::memory_store store;
    plat::recording_services services;

    void SetUp() override {
        // Small: the pixels drawn are not what is tested.
        ASSERT_EQ(p.open_offscreen(180, 320), "");
        sdl = dynamic_cast<plat::sdl_draw*>(p.draw());
        ASSERT_NE(sdl, nullptr);
        sdl->set_decode_on_first_draw(true);
        eng::set_current(&rt);
        rt.draw.set_backend(sdl);
        rt.audio.set_backend(&audio);
        rt.store.set_backend(&store);
        rt.services.set_backend(&services);
        rt.view.adapt(720, 1280);
        reset_etat_global();
        ASSERT_EQ(rt.load_assets(MARELLE_ASSET_DIR, {"font_craie", "font_chinoise"}), "");
        ASSERT_TRUE(rt.textures.active()) << "no screen_images.txt in " MARELLE_ASSET_DIR;
        register_screens();
        // As at start-up: what the map may open once the progress is read.
        hold_open_levels();
    }
    void TearDown() override {
        rt.world.clear();
        eng::set_current(nullptr);
    }

    int font_texture(const char* name) const { return rt.fonts.get(rt.fonts.find(name)).texture; }
    void language(langue_kind l) {
        eg().langue = l;
        hold_player_textures();
    }
    void open(const char* screen) {
        rt.screens.go_to(screen);
        rt.screens.apply(rt.world, rt.trace);
    }
    // Frames until the held textures are all made (decoded on other threads)
    // and those let go released (two frames after they were last shown).
    void settle() {
        for (int i = 0; i < 2000 && sdl->decoding() > 0; ++i) {
            rt.step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_EQ(sdl->decoding(), 0u);
        rt.step();
        rt.step();
    }
    std::vector<int> resident() const {
        std::vector<int> out;
        for (int i = 0; i < 256; ++i)
            if (sdl->resident(i)) out.push_back(i);
        return out;
    }
    // Held and nothing else resident, every texture the screen needs among them.
    void expect_screen_held(const std::string& screen) {
        const auto& held = rt.textures.held();
        ASSERT_FALSE(held.empty()) << screen;
        EXPECT_EQ(resident(), held) << screen;
        for (int t : rt.textures.needs(screen))
            EXPECT_TRUE(std::binary_search(held.begin(), held.end(), t)) << screen << ": texture " << t;
    }
};

bool in(const std::vector<int>& v, int t) { return std::find(v.begin(), v.end(), t) != v.end(); }

TEST_F(held_textures, AScreensImagesAreResidentOnEntryAndReleasedAfterItIsLeft) {
    language(langue_kind::anglais);
    eg().mode = mode_kind::child;
    hold_player_textures();
    open("menu");
    settle();
    expect_screen_held("menu");
    const std::vector<int> menu = resident();

    // The strokes cover the menu: the run's images are decoded while they
    // do (here the frames wait for the threads, as a loaded machine's would
    // not), made a few a frame, and all there by the run's first frame.
    fade_to(ecran::game);
    const std::vector<int> run = rt.textures.needs("game");
    EXPECT_FALSE(in(run, font_texture("font_chinoise")));
    rt.step();
    for (int i = 0; i < 10000 && sdl->decoding_on_threads() > 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    for (int i = 0; i < 200 && rt.screens.current() == "menu"; ++i) rt.step();
    ASSERT_EQ(rt.screens.current(), "game");
    for (int t : run) EXPECT_TRUE(sdl->resident(t)) << "the run's texture " << t << " on its first frame";
    settle();
    expect_screen_held("game");
    // What the menu alone drew is gone; what both draw stayed.
    int released = 0;
    for (int t : menu)
        if (!in(run, t)) {
            EXPECT_FALSE(sdl->resident(t)) << "the menu's texture " << t << " in the run";
            ++released;
        }
    EXPECT_GT(released, 0);
    EXPECT_LT(sdl->resident_bytes(), std::size_t(24) << 20) << "a child's run holds a part of the images";

    // Back on the menu, its images are made again.
    fade_to(ecran::menu);
    for (int i = 0; i < 200 && rt.screens.current() == "game"; ++i) rt.step();
    settle();
    expect_screen_held("menu");
}

// A level chosen opens its run at once: the map holds what a run draws in
// its first second, of the levels it can open, and none of it is decoded in
// a frame's drawing.
TEST_F(held_textures, TheLevelMapHoldsTheFirstSecondOfTheRunsItCanOpenAtOnce) {
    struct level_case {
        int unlocked;  // the newest chapter open
        int lvl;
    };
    for (const auto& c : {level_case{1, 1}, level_case{11, 12}, level_case{11, 29}, level_case{8, 20}}) {
        eg().challenge_level_unlock = c.unlocked;
        eg().mode = mode_kind::normal;  // the normal mode goes through the map too; a level is a challenge run
        language(langue_kind::francais);
        open("challenge_1");
        settle();
        expect_screen_held("challenge_1");
        const int drawn_before = sdl->decoded_when_drawn();
        // What a level's control does when released.
        eg().mode = mode_kind::challenge;
        eg().lvl = c.lvl;
        hold_player_textures();
        rt.screens.go_to("game");
        for (int i = 0; i < 60; ++i) rt.step();
        EXPECT_EQ(rt.screens.current(), "game") << c.lvl;
        EXPECT_EQ(sdl->decoded_when_drawn(), drawn_before) << "level " << c.lvl;
        settle();
        expect_screen_held("game");
    }
}

// While the strokes cover a level's run on the way to the map, the run's
// images the map does not draw and the run has not drawn for a second go
// before the map's are made (the windows it did not show, the first boxes'
// hand...): the two screens' images are not all resident at once. None is
// decoded in a frame's drawing, and the map has all of its own on entry.
TEST_F(held_textures, AScreenLeftLetsGoWhatItNoLongerDrawsBeforeTheNextOnesImagesCome) {
    language(langue_kind::anglais);
    eg().mode = mode_kind::challenge;
    eg().lvl = 3;
    hold_player_textures();
    open("game");
    settle();
    for (int i = 0; i < 90; ++i) rt.step();
    const std::vector<int> run = rt.textures.held();
    const int drawn_before = sdl->decoded_when_drawn();

    fade_to(ecran::challenge_1);
    const std::vector<int> leaving = rt.textures.leaving(), coming = rt.textures.held();
    ASSERT_FALSE(leaving.empty());
    for (int t : leaving) EXPECT_TRUE(in(run, t)) << "texture " << t << " is the run's";
    rt.step();
    int let_go = 0;
    for (int t : leaving) let_go += !sdl->resident(t);
    EXPECT_GT(let_go, 0) << "of " << leaving.size() << " the run alone holds";
    for (int i = 0; i < 10000 && sdl->decoding_on_threads() > 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    for (int i = 0; i < 200 && rt.screens.current() == "game"; ++i) rt.step();
    ASSERT_EQ(rt.screens.current(), "challenge_1");
    for (int t : coming)
        if (!in(leaving, t)) EXPECT_TRUE(sdl->resident(t)) << "the map's texture " << t << " on entry";
    settle();
    expect_screen_held("challenge_1");
    EXPECT_EQ(sdl->decoded_when_drawn(), drawn_before);
}

// Level 20's long path (2 MiB) is held on the map once its chapter is open,
// not before; a chapter opened on the map (its hidden control) adds it.
TEST_F(held_textures, TheMapHoldsALevelsOwnFirstSecondOnceItIsOpen) {
    const int long_path = rt.sprites.get(rt.sprites.find("spr_chemin_long")).texture;
    language(langue_kind::anglais);
    eg().challenge_level_unlock = 1;
    open("challenge_1");
    settle();
    EXPECT_FALSE(sdl->resident(long_path)) << "level 20 locked";
    const std::size_t new_player = sdl->resident_bytes();
    eg().challenge_level_unlock = 11;
    hold_open_levels();
    settle();
    EXPECT_TRUE(sdl->resident(long_path)) << "every chapter open";
    expect_screen_held("challenge_1");
    EXPECT_GT(sdl->resident_bytes(), new_player + (std::size_t(2) << 20));
}

// A level's run holds its own boxes and scenery, not every level's; the
// windows a run may show (won, lost) in every level, though the flows that
// made the table lost only some levels in each way.
TEST_F(held_textures, ALevelsRunHoldsItsOwnImagesAndEveryWindow) {
    auto texture = [&](const char* name) { return rt.sprites.get(rt.sprites.find(name)).texture; };
    struct level_case {
        int lvl;
        bool tutorial_hand;  // its first boxes are shown by a drawn hand
    };
    const level_case cases[] = {{1, false}, {3, true}, {12, false}, {17, true}, {29, false}};
    language(langue_kind::anglais);
    std::vector<std::vector<int>> runs;
    for (const auto& c : cases) {
        eg().mode = mode_kind::challenge;
        eg().lvl = c.lvl;
        hold_player_textures();
        const std::vector<int> run = rt.textures.needs("game");
        EXPECT_EQ(in(run, texture("spr_main_tuto")), c.tutorial_hand) << "level " << c.lvl;
        for (const char* window : {"spr_fenetre_score", "spr_fleche_perdu", "spr_pointeur_perdu", "spr_bouton_rate"})
            EXPECT_TRUE(in(run, texture(window))) << "level " << c.lvl << ": " << window;
        runs.push_back(run);
    }
    // Level 1's run is smaller than the union of all the levels'.
    std::vector<int> every;
    for (const auto& r : runs) every.insert(every.end(), r.begin(), r.end());
    std::sort(every.begin(), every.end());
    every.erase(std::unique(every.begin(), every.end()), every.end());
    EXPECT_LT(runs[0].size(), every.size());

    // Played: the chosen level's images are resident, the others' are not.
    eg().lvl = 1;
    hold_player_textures();
    open("game");
    settle();
    expect_screen_held("game");
    EXPECT_FALSE(sdl->resident(texture("spr_main_tuto")));
}

TEST_F(held_textures, TheChineseFontIsResidentInChineseOnly) {
    const int zh = font_texture("font_chinoise");
    const int latin = font_texture("font_craie");
    struct step {
        langue_kind language;
        bool chinese;
    };
    const step steps[] = {
        {langue_kind::francais, false}, {langue_kind::chinois, true},  {langue_kind::anglais, false},
        {langue_kind::chinois, true},   {langue_kind::francais, false},
    };
    open("menu");
    for (const auto& s : steps) {
        language(s.language);
        settle();
        EXPECT_EQ(sdl->resident(zh), s.chinese) << word(s.language);
        EXPECT_TRUE(sdl->resident(latin)) << word(s.language);
        expect_screen_held("menu");
    }
}

// An asset folder with the game's images, its own list and its own table.
struct asset_copy {
    fs::path dir = marelle::test::fresh_temp_dir("marelle-screen-textures");
    asset_copy(const std::string& extra_sprite_line, const std::string& table) {
        for (const char* sub : {"fonts", "sounds"}) fs::create_directory_symlink(fs::path(MARELLE_ASSET_DIR) / sub, dir / sub);
        fs::create_directories(dir / "sprites");
        for (const auto& e : fs::directory_iterator(fs::path(MARELLE_ASSET_DIR) / "sprites"))
            fs::create_symlink(e.path(), dir / "sprites" / e.path().filename());
        std::ifstream in(fs::path(MARELLE_ASSET_DIR) / "sprites.txt");
        std::ofstream out(dir / "sprites.txt");
        out << in.rdbuf() << extra_sprite_line;
        if (!table.empty()) std::ofstream(dir / "screen_images.txt") << table;
    }
    ~asset_copy() { fs::remove_all(dir); }
};

TEST_F(held_textures, AMissingImageOrABadTableStillFailsAtLoad) {
    struct bad {
        const char* what;
        std::string sprite_line, table, error;
    };
    const bad cases[] = {
        {"an image listed and not there", "spr_nowhere 1 10 10 0 0 bbox\n", "", "cannot read the image"},
        {"a table naming no image", "", "menu spr_fond\nmenu spr_nowhere\n", "no such image: spr_nowhere"},
        {"a table line not in its form", "", "menu\n", "expected: [early] SCREEN"},
        {"a tag without a value", "", "menu:language spr_fond\n", "expected: [early] SCREEN"},
    };
    for (const auto& c : cases) {
        asset_copy a(c.sprite_line, c.table);
        if (!c.sprite_line.empty()) {
            // Its mask is there: only the picture is missing.
            std::ofstream(a.dir / "sprites" / "spr_nowhere.mask", std::ios::binary) << "MASK 10 10 1\n"
                                                                                    << std::string(20, '\0');
        }
        eng::runtime other;
        other.draw.set_backend(sdl);
        const std::string err = other.load_assets(a.dir.string(), {"font_craie"});
        EXPECT_NE(err.find(c.error), std::string::npos) << c.what << ": " << err;
        eng::set_current(&rt);
    }
}

}  // namespace
