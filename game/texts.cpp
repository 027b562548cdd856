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
    {"JOUER", "PLAY", "开始"},
    {"normal mode", "normal mode", "normal mode"},
    {"mode bébé", "baby mode", "婴儿模式"},
    {"(pas de pubs)", "(no ads)", "(无广告)"},
    {"X", "X", "X"},
    {"Effacer Sauvegarde", "Reset game", "重置游戏"},
    {"Oui", "Yes", "是"},
    {"Non", "No", "否"},
    {"Evaluer", "Rate Now", "去评分"},
    {"Langue", "Language", "语言"},
    {"Sauvegarde", "Game Save", "保存游戏"},
    {"Si vous appréciez\r\nmon jeu,\r\n évaluez-le. Merci :)", "If you like my game,\r\n please rate it,thank you :)",
     "如果你喜欢我的游戏，\r\n请帮我评分。多谢！"},
    {"Etes-vous sûr?", "Are you sure?", "你确定吗？"},
    {"Tu veux plus jouer avec moi???", "You don't want to play with me anymore???", "你不要跟我一起玩了吗？"},
    {"Ok, je reste...", "Ok, I stay...", "好吧，再玩一会儿…"},
    {"Non. Bye bye !", "No. Bye bye!", "不了！再见！"},
    {"Quitter et evaluer le jeux", "Leave and rate the game", "离开去给游戏评分"},
    {"Cette fois, je n'ai plus de marelles à dessiner...\r\nBravo, tu les as toutes réussies !\r\nTu as mon respect éternel.",
     "This time I can't draw you any more hopscotch...\r\nWell done, you made it through every one!\r\nYou have my eternal respect.\r\n",
     "这次我真的画不出新的跳房子了……\r\n太棒了，你全部都过关了！\r\n我会永远敬佩你！\r\n"},
    {"HOME", "HOME", "回主页"},
    {"LVL", "LVL", "关卡"},
    {"RATE", "RATE", "评分"},
    {"Meilleur\r\n Score ", "Best\r\n Score ", "最佳"},
    {"Rediffusion", "Replay", "回放"},
    {"Même fin qu'à l'enregistrement", "Same ending as recorded", "结局与录制时相同"},
    {"Diffère de l'enregistrement à partir de l'image ", "Differs from the recording from frame ", "从第"},
    {"", "", "帧起与录制不同"},
    {"Son : activé", "Sound: on", "声音：开启"},
    {"Son : coupé", "Sound: off", "声音：关闭"},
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
