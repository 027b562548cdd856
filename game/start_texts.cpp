/*
 * Holds the girl's start words as constants, each in French, English and Chinese, and hands them
 * out by reference. A table of pointers maps a level to its words, so several levels can share one
 * text without a copy. The endless track's text stays out of that table and has its own accessor.
 * Two texts also name an entry of the general text table, to be used in their place when the visit
 * is played with keys.
 */
#include "game/start_texts.h"

namespace marelle {

namespace {

// Lines are broken by CR LF, as every text of the game; a long single line is
// wrapped by the window.
const start_text easy = {
    "Ce premier niveau est super facile !\r\n\r\nSi tu rates, retourne au mode bébé !",
    "This first level is super easy!\r\n\r\nIf you mess it up, go back to baby mode!",
    "第一关超级简单！\r\n要是这都过不了，\r\n就乖乖回去\r\n玩宝宝模式吧！"};
// Level 2. These words tell of a sliding finger, so the last field names a version that says to
// hold the key down instead.
const start_text long_boxes = {
    "J'ai dessiné des cases longues :\r\nglisse ton doigt jusqu'au bout.\r\nJe parie que t'y arriveras jamais !\r\n",
    "I drew some long boxes:\r\nslide your finger right to the end.\r\nI bet you'll never manage it!\r\n",
    "我画了一些长格子，\r\n要按住手指\r\n一直滑到头。\r\n我打赌\r\n你肯定做不到！\r\n",
    text_id::start_cases_longues_clavier};
const start_text double_taps = {
    "Là, j'ai dessiné des cases\r\noù il faut sauter deux fois.\r\nÇa fait deux fois plus\r\nde chances de tomber !",
    "These boxes need two jumps each:\r\ntwice the chances to fall flat on your face!",
    "这次我画的格子\r\n要跳两下才行。\r\n这样一来，\r\n摔倒的机会\r\n就多了一倍哦！"};
const start_text a_bit_longer = {
    "Cette marelle est\r\nun peu plus longue.\r\nEssaie pour voir !",
    "This hopscotch is\r\na little bit longer.\r\nGo on, give it a try!",
    "这个跳房子长了一点点，\r\n来试试看吧！"};
const start_text very_long = {
    "Une marelle très, très longue...\r\nT'as assez de souffle ?",
    "A really, really long hopscotch...\r\nHave you got the stamina?",
    "这个跳房子超级超级长……\r\n你体力够吗？"};
// Level 7. The English and Chinese versions open with a line break, so their words begin on the
// second line.
const start_text fast = {
    "Ce niveau va très vite.\r\nCours !",
    "\r\nThis level is really fast.\r\nRun!",
    "\r\n这一关速度超快，\r\n快跑！"};
// Level 17. The keys version asks for three presses where this one speaks of touches or taps.
const start_text triple_taps = {
    "Encore une nouvelle case, à toucher trois fois ! Je suis un peu pénible, je sais.",
    "Another new box!\r\nThis one needs three taps.\r\nOkay, I admit it,\r\nI'm a bit of a pest.",
    "又有新格子啦！\r\n这种要踩三下。\r\n好吧，我承认，\r\n我是有点烦人。",
    text_id::start_trois_fois_clavier};
const start_text rude_nickname = {
    "Si tu réussis celle-là, t'as le droit de m'appeler Crotte de nez !",
    "Beat this one and you can call me Bogey Nose!",
    "这关你要是能过，\r\n就可以叫我\r\n“鼻屎大王”！"};
const start_text master = {
    "Ouah...\r\nT'es presque un maître\r\nde la marelle, toi !\r\nMais celle-là,\r\npersonne ne peut\r\nla finir.",
    "Wow... you're almost\r\na hopscotch master!\r\nBut nobody can ever\r\nfinish this one.",
    "哇……\r\n你差不多是跳房子大师了！\r\n不过这一关，\r\n谁也过不了。"};
// Shared by levels 13, 20 and 27.
const start_text silly_name = {
    "Si tu réussis, t'as le droit de m'appeler Patate !",
    "Make it to the end and you can call me Potato Head!",
    "你要是成功了，\r\n就可以叫我\r\n“土豆脑袋”！"};
// Shared by levels 10, 15, 19 and 25.
const start_text rather_good = {
    "T'es plutôt doué, toi... Essaie donc celle-là !",
    "You're pretty good, you know... Try this one, then!",
    "你还挺厉害的嘛……\r\n那试试这一关吧！"};
// Shared by thirteen levels (6, 8, 9, 11, 12, 14, 16, 18, 21 to 24 and 29): a change of wording
// shows in all of them.
const start_text never_finish = {
    "Cette marelle-là,\r\ntu la finiras jamais !",
    "You'll never make it\r\nto the end of this one!",
    "这个跳房子，\r\n你永远也跳不完！"};
const start_text child = {
    "J'ai dessiné une marelle sans fin !\r\nFais le plus gros score possible !",
    "I drew a hopscotch that never ends!\r\nTold you I'm a super-girl!",
    "我画了一个\r\n没有尽头的跳房子！\r\n我可是超级女孩！"};

// Levels 1 to 29; entry 0 unused.
const start_text* const by_level[30] = {
    &easy,          &easy,         &long_boxes,   &double_taps,  &a_bit_longer, &very_long,
    &never_finish,  &fast,         &never_finish, &never_finish, &rather_good,  &never_finish,
    &never_finish,  &silly_name,   &never_finish, &rather_good,  &never_finish, &triple_taps,
    &never_finish,  &rather_good,  &silly_name,   &never_finish, &never_finish, &never_finish,
    &never_finish,  &rather_good,  &rude_nickname, &silly_name,  &master,       &never_finish};

}  // namespace

// The range is tested before the table is indexed, so 0, -3 or 30 all give level 1's text. Entry 0
// is therefore never read; it only keeps index and level equal. A level 30 would need a pointer in
// by_level, its larger size and a new bound here.
const start_text& text_start_niveau(int level) { return *by_level[level >= 1 && level <= 29 ? level : 1]; }
const start_text& text_start_child() { return child; }

}  // namespace marelle
