/*
 * Serves the interface texts from one constant table with a row for each text_id and a column for
 * each language. The table holds plain literals; the first request copies them all into strings,
 * and later requests return references into that copy. The start-up call only moves this work
 * earlier, so a lookup made before it still works. The row order is tied to the enum and the
 * column order to the index chosen in the lookup, so each pair must change together.
 */
#include "game/texts.h"

#include <array>

namespace marelle {

namespace {

// One row of the table, found by position alone: a row's place must equal its text_id's value.
// Inserting an enumerator without its row at the same place shifts every later text by one, and a
// row left out at the end would hold null pointers, from which no string may be built.
struct entry {
    // A text may be empty where a language needs no words. The replay's verdict is written around
    // a frame number: French and English put everything before it and leave the second part empty,
    // while Chinese has words on both sides.
    const char* francais;
    const char* anglais;
    const char* chinois;
};

// Two-line remarks are joined by CR LF, as every line break in the game's texts.
const std::array<entry, static_cast<std::size_t>(text_id::count_)> table = {{
    {"À côté !\r\nAchète-toi des lunettes, bigleux !", "Missed!\r\nGo buy yourself some glasses!", "踩偏啦！\r\n快去配副眼镜吧，近视眼！"},
    {"Ha ! Ha !\r\nT'y arriveras jamais ^^", "Ha! Ha!\r\nYou'll never make it! ^^", "哈！哈！\r\n你永远也过不了！^^"},
    {"Tu vas où\r\ncomme ça ?", "Where do you think\r\nyou're going???", "你往哪儿踩呢？？？"},
    {"À côté ! :)", "Missed! :)", "踩偏啦！：）"},
    {"Va jusqu'au bout de la case !", "Slide all the way to the end!", "要一直滑到格子尽头！"},
    {"Reste sur le chemin !", "Stay on the path!", "别滑出路线呀！"},
    {"Touche ces cases en même temps !", "Touch these boxes at the same time!", "这些格子要同时踩才行！"},
    {"T'as raté une case !", "You missed a box!", "你漏踩了一个格子！"},
    {"开始", "开始", "开始"},
    {"Meilleur score : ", "Best score: ", "最高分："},
    {"niv", "lvl", "LV"},
    {"Difficulté :", "Difficulty:", "难度："},
    {"facile", "easy", "简单"},
    {"normal", "normal", "普通"},
    {"difficile", "hard", "困难"},
    {"Gagne ", "Win ", "至少获得 "},
    {" étoiles\r\npour débloquer\r\nles niveaux suivants", " stars\r\nto unlock\r\nthe next levels", " 颗星\r\n才能解锁\r\n后面的关卡"},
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
    {"mode normal", "normal mode", "普通模式"},
    {"mode bébé", "baby mode", "宝宝模式"},
    {"(sans pub)", "(no ads)", "（无广告）"},
    {"X", "X", "X"},
    {"Effacer la sauvegarde", "Reset game", "重置游戏"},
    {"Oui", "Yes", "是"},
    {"Non", "No", "否"},
    {"Noter le jeu", "Rate now", "去评分"},
    {"Langue", "Language", "语言"},
    {"Sauvegarde", "Saved game", "游戏存档"},
    {"Si tu aimes\r\nmon jeu,\r\nnote-le. Merci ! :)", "If you like my game,\r\nplease rate it. Thank you! :)",
     "如果你喜欢我的游戏，\r\n请帮我打个分吧。谢谢！"},
    {"Tu es sûr ?", "Are you sure?", "你确定吗？"},
    {"Tu veux plus jouer avec moi ???", "You don't want to play with me anymore???", "你不想跟我玩了吗？？？"},
    {"Bon, d'accord, je reste...", "OK, I'll stay...", "好吧，再玩一会儿……"},
    {"Non. Bye bye !", "No. Bye bye!", "不了！再见！"},
    {"Quitter et noter le jeu", "Leave and rate the game", "退出并给游戏评分"},
    {"Cette fois, je n'ai plus de marelles à dessiner...\r\nBravo, tu les as toutes réussies !\r\nTu as mon respect éternel.",
     "This time I can't draw you any more hopscotch...\r\nWell done, you made it through every one!\r\nYou have my eternal respect.\r\n",
     "这次我真的画不出新的跳房子了……\r\n太棒了，你全部都过关了！\r\n我会永远敬佩你！\r\n"},
    {"MENU", "HOME", "主页"},
    {"NIVEAUX", "LEVELS", "关卡"},
    {"NOTER", "RATE", "评分"},
    {"Meilleur\r\nscore", "Best\r\nscore", "最高分"},
    {"Pause", "Paused", "暂停"},
    {"Niveau réussi !", "Level complete!", "过关啦！"},
    {"Essaie encore !", "Try again!", "再试一次！"},
    {"Rediffusion", "Replay", "回放"},
    {"Même fin qu'à l'enregistrement", "Same ending as recorded", "结局与录制时相同"},
    {"Diffère de l'enregistrement à partir de l'image ", "Differs from the recording from frame ", "从第"},
    {"", "", "帧起与录制不同"},
    {"Son : activé", "Sound: on", "声音：开启"},
    {"Son : coupé", "Sound: off", "声音：关闭"},
    {"Au revoir !", "Bye bye!", "再见！"},
    {"Touche ou clique pour rejouer", "Tap or click to play again", "点击屏幕，再玩一次"},
    {"Exporter", "Export", "导出"},
    {"Importer", "Import", "导入"},
    {"Progression enregistrée :", "Progress saved to:", "进度已保存到："},
    {"Progression non enregistrée :", "Progress not saved:", "进度没有保存："},
    {"Progression importée !", "Progress imported!", "进度已导入！"},
    {"Fichier refusé, rien n'a changé :", "File refused, nothing changed:", "文件被拒绝，进度没有改变："},
    {"Pas de fichier de progression ici :", "No progress file here:", "这里没有进度文件："},
    {"Choisis un fichier de progression", "Choose a progress file", "请选择一个进度文件"},
    {"Au clavier, une touche par colonne :", "On the keyboard, one key per lane:", "用键盘玩，每列一个键："},
    {"Touches", "Keys", "按键"},
    {"Appuie sur la nouvelle touche", "Press the new key", "请按下新的键"},
    {"Le jeu garde cette touche pour lui", "The game keeps that key for itself", "这个键是游戏自己用的"},
    {"Choisis une colonne, puis tape sa nouvelle touche", "Choose a lane, then press its new key",
     "先选一列，再按下它的新键"},
    {"J'ai dessiné des cases longues :\r\ngarde la touche enfoncée\r\njusqu'au bout de la case.\r\nJe parie que t'y arriveras jamais !\r\n",
     "I drew some long boxes:\r\nhold the key down right to the end.\r\nI bet you'll never manage it!\r\n",
     "我画了一些长格子，\r\n要一直按住键，\r\n按到格子尽头。\r\n我打赌\r\n你肯定做不到！\r\n"},
    {"Encore une nouvelle case : il faut appuyer trois fois dessus ! Je suis un peu pénible, je sais.",
     "Another new box!\r\nThis one needs three presses.\r\nOkay, I admit it,\r\nI'm a bit of a pest.",
     "又有新格子啦！\r\n这种要按三下。\r\n好吧，我承认，\r\n我是有点烦人。"},
    {"Son coupé", "Sound off", "已静音"},
    {"Son remis", "Sound on", "声音已开"},
}};

using texts = std::array<std::array<std::string, 3>, static_cast<std::size_t>(text_id::count_)>;

// Builds the strings on the first call and returns the same array ever after. A static local is
// initialised once even if several threads ask together, and it lives until the program ends, so
// references into it can be kept.
const texts& made() {
    static const texts cache = [] {
        texts c;
        // The columns become 0 French, 1 English, 2 Chinese, the order that text() counts on.
        for (std::size_t i = 0; i < table.size(); ++i) c[i] = {table[i].francais, table[i].anglais, table[i].chinois};
        return c;
    }();
    return cache;
}

}  // namespace

// The result is dropped on purpose: the call is made only for its effect of filling the cache.
// Calling it again changes nothing.
void ini_texts() { made(); }

// The id must be a real text, below count_, because the index is not checked. A start_text whose
// with_keys is count_ has no separate words for keys, so that value must be tested for before it
// comes here.
const std::string& text(text_id id, langue_kind l) {
    // English is the fallback, not a case of its own: both anglais and rien end at column 1.
    std::size_t lang = l == langue_kind::francais ? 0 : l == langue_kind::chinois ? 2 : 1;
    return made()[static_cast<std::size_t>(id)][lang];
}

// Only Chinese needs its own font; rien gets the chalk one, which matches the English words that
// text() gives it. The names are literals, so the pointer stays valid.
const char* font_for(langue_kind l) { return l == langue_kind::chinois ? "font_chinoise" : "font_craie"; }

}  // namespace marelle
