#include "game/texts.h"

#include <array>

namespace marelle {

namespace {

struct entry {
    const char* francais;
    const char* anglais;
    const char* chinois;
};

// Two-line remarks are joined by CR LF, as every line break in the game's texts.
const std::array<entry, static_cast<std::size_t>(text_id::count_)> table = {{
    {"A coté !\r\nAchete des lunettes bigleux !", "you lose !\r\nBuy glasses !", "你输啦！\r\n买汽水去吧！"},
    {"Ha! ha!\r\nT'y arrivas jamais ^^", "Ha! ha!\r\nyou'll never win ! ^^", "哈！哈！\r\n你赢不了的！^ ^"},
    {"Tu vas où\r\ncomme ça?", "Where are you going ???", "你往哪儿踩呢？？？"},
    {"A coté! :)", "you lose ! :)", "你输啦！：）"},
    {"Va jusqu'au bout de la case!", "Go to the end of the path!", "一直跳到头吧！"},
    {"Reste sur le chemin", "Stay on path!", "别偏离路线啊"},
    {"Touche ces cases en même temps", "Touch these tiles at the same time", "这些格子要一起踩才行!"},
    {"T'as raté une case !", "you missed a tile !", "你没踩中格子"},
    {"开始", "开始", "开始"},
    {"score max: ", "score max: ", "最高得分："},
    {"lvl", "lvl", "lvl"},
    {"Difficulté:", "Difficulty:", "难度"},
    {"facile", "easy", "简单"},
    {"normal", "normal", "普通"},
    {"difficile", "hard", "困难"},
    {"Gagne ", "Win ", "- 至少获得"},
    {" etoiles\r\n pour debloquer\r\n le prochain niveau", " stars\r\n to unlock\r\n next levels", "星\r\n才能解锁\r\n下一关卡 "},
    {"Salut ! Moi, c'est Zoé.\r\n"
     "Tu veux jouer avec moi ?\r\n"
     "Il faut aller jusqu'au bout de mes marelles.\r\n"
     "Attention, c'est pas un jeu pour les bébés !\r\n"
     "Je t'ai préparé le premier niveau.\r\n"
     "Suis-moi !\r\n",
     "Hi! I'm Zoe.\r\n"
     "Do you want to play with me?\r\n"
     "Just get to the end of my hopscotch.\r\n"
     "Careful, it's no game for babies!\r\n"
     "I've got the first level ready for you.\r\n"
     "Follow me!\r\n",
     "嗨！我是佐伊。\r\n"
     "想和我一起玩吗？\r\n"
     "规则很简单：\r\n"
     "跳完我画的跳房子！\r\n"
     "不过这可不是\r\n"
     "小宝宝玩的游戏哦！\r\n"
     "第一关我已经画好了，\r\n"
     "跟我来吧！\r\n"},
}};

}  // namespace

const std::string& text(text_id id, langue_kind l) {
    static std::array<std::array<std::string, 3>, static_cast<std::size_t>(text_id::count_)> cache = [] {
        std::array<std::array<std::string, 3>, static_cast<std::size_t>(text_id::count_)> c;
        for (std::size_t i = 0; i < table.size(); ++i) c[i] = {table[i].francais, table[i].anglais, table[i].chinois};
        return c;
    }();
    std::size_t lang = l == langue_kind::francais ? 0 : l == langue_kind::chinois ? 2 : 1;
    return cache[static_cast<std::size_t>(id)][lang];
}

const char* font_for(langue_kind l) { return l == langue_kind::chinois ? "font_chinoise" : "font_craie"; }

}  // namespace marelle
