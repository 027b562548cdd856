// The game's texts as a reader meets them: every character has a glyph in the
// font that draws it, and each language keeps its own punctuation.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/fonts.h"
#include "game/key_words.h"
#include "game/start_texts.h"
#include "game/texts.h"

using namespace marelle;

namespace {

const langue_kind languages[] = {langue_kind::francais, langue_kind::anglais, langue_kind::chinois};

// The code points of a font atlas the build made, read from its metrics file.
std::set<char32_t> atlas(const std::string& name) {
    std::ifstream in(std::string(MARELLE_ASSET_DIR) + "/fonts/" + name + ".txt");
    std::set<char32_t> cps;
    std::string word;
    unsigned long cp;
    for (std::string line; std::getline(in, line);) {
        std::istringstream ls(line);
        if (ls >> word >> cp && word == "glyph") cps.insert(static_cast<char32_t>(cp));
    }
    return cps;
}

struct shown_text {
    std::string what;
    std::string words;
    const char* font;
    langue_kind l;
};

// Every text of the game with the font it is drawn in.
std::vector<shown_text> every_text() {
    std::vector<shown_text> out;
    for (int i = 0; i < static_cast<int>(text_id::count_); ++i) {
        const auto id = static_cast<text_id>(i);
        for (auto l : languages) {
            // The badge is drawn in chalk in every language, the start box's word in Chinese.
            const char* f = id == text_id::lvl_badge       ? "font_craie"
                            : id == text_id::start_chinois ? "font_chinoise"
                                                           : font_for(l);
            out.push_back({"text " + std::to_string(i), text(id, l), f, l});
        }
    }
    for (int lvl = 0; lvl <= 29; ++lvl) {
        const start_text& s = lvl == 0 ? text_start_child() : text_start_niveau(lvl);
        const std::string what = lvl == 0 ? "child start text" : "start text of level " + std::to_string(lvl);
        out.push_back({what, s.francais, font_for(langue_kind::francais), langue_kind::francais});
        out.push_back({what, s.anglais, font_for(langue_kind::anglais), langue_kind::anglais});
        out.push_back({what, s.chinois, font_for(langue_kind::chinois), langue_kind::chinois});
    }
    // The keys' own words, as the keys page, the start window and the run's
    // lane labels write them.
    for (std::string_view label : named_key_labels())
        for (std::string k : {std::string(label), "Keypad " + std::string(label)})
            for (auto l : languages) out.push_back({"key " + k, key_words(k, l), font_for(l), l});
    return out;
}

}  // namespace

TEST(Texts, EveryCharacterHasAGlyphInTheFontThatDrawsIt) {
    const std::set<char32_t> craie = atlas("font_craie"), chinoise = atlas("font_chinoise");
    ASSERT_FALSE(craie.empty());
    ASSERT_FALSE(chinoise.empty());
    for (const auto& t : every_text()) {
        const auto& have = std::string(t.font) == "font_craie" ? craie : chinoise;
        for (char32_t c : eng::utf8_decode(t.words)) {
            if (c == U'\r' || c == U'\n') continue;
            EXPECT_TRUE(have.count(c)) << t.what << " in " << t.font << " lacks U+" << std::hex
                                       << static_cast<unsigned>(c) << ": " << t.words;
        }
    }
}

// The faults a reader of each language stops at: French puts a space before
// ! ? ; and :, English none before them and one after a comma, Chinese uses
// full-width marks after its characters; a line holds one colon at most.
TEST(Texts, PunctuationFollowsEachLanguage) {
    auto letter = [](char32_t c) {
        return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z') || (c >= U'0' && c <= U'9') || (c >= 0xc0 && c <= 0x17f);
    };
    auto cjk = [](char32_t c) { return c >= 0x4e00 && c <= 0x9fff; };
    for (const auto& t : every_text()) {
        const std::u32string s = eng::utf8_decode(t.words);
        // A colon announces what follows it: two on one line read as a stutter.
        int colons = 0;
        for (char32_t c : s) {
            if (c == U'\n') colons = 0;
            if (c == U':' || c == U'：') ++colons;
            EXPECT_LE(colons, 1) << t.what << ": two colons on a line: " << t.words;
            if (colons > 1) break;
        }
        for (std::size_t i = 1; i < s.size(); ++i) {
            const char32_t p = s[i - 1], c = s[i];
            const bool mark = c == U'!' || c == U'?' || c == U';';
            switch (t.l) {
                case langue_kind::francais:
                    EXPECT_FALSE(mark && letter(p)) << t.what << ": no space before a mark: " << t.words;
                    break;
                case langue_kind::anglais:
                    EXPECT_FALSE((mark || c == U',') && p == U' ') << t.what << ": a space before a mark: " << t.words;
                    EXPECT_FALSE(p == U',' && letter(c)) << t.what << ": no space after a comma: " << t.words;
                    break;
                default:
                    EXPECT_FALSE((mark || c == U',' || c == U':') && cjk(p)) << t.what << ": a narrow mark: " << t.words;
                    break;
            }
        }
    }
}

// A start text that tells a finger what to do has words for the keys, which
// the start window shows once a key or the mouse was used (the keys line under
// it); those words speak of keys, never of a finger or a touch.
TEST(Texts, StartWordsThatSpeakOfAFingerHaveWordsForTheKeys) {
    struct touch_words {
        langue_kind l;
        std::vector<std::string> words;
    };
    const touch_words touch[] = {
        {langue_kind::francais, {"doigt", "toucher", "glisse"}},
        {langue_kind::anglais, {"finger", "touch", "tap", "slide"}},
        {langue_kind::chinois, {"手指", "滑", "点击"}},
    };
    auto speaks_of_touch = [&](const std::string& s, langue_kind l) {
        for (const auto& t : touch)
            if (t.l == l)
                for (const auto& w : t.words)
                    if (s.find(w) != std::string::npos) return true;
        return false;
    };
    for (int lvl = 0; lvl <= 29; ++lvl) {
        const start_text& s = lvl == 0 ? text_start_child() : text_start_niveau(lvl);
        SCOPED_TRACE(lvl == 0 ? "child start text" : "start text of level " + std::to_string(lvl));
        const std::string touch_words_of[] = {s.francais, s.anglais, s.chinois};
        bool touch_said = false;
        for (int i = 0; i < 3; ++i) touch_said |= speaks_of_touch(touch_words_of[i], languages[i]);
        if (s.with_keys == text_id::count_) {
            EXPECT_FALSE(touch_said) << "speaks of a finger with no words for the keys";
            continue;
        }
        for (auto l : languages) {
            EXPECT_FALSE(text(s.with_keys, l).empty());
            EXPECT_FALSE(speaks_of_touch(text(s.with_keys, l), l)) << text(s.with_keys, l);
        }
    }
    // Level 2's long boxes at least ("slide your finger").
    EXPECT_NE(text_start_niveau(2).with_keys, text_id::count_);
}
