// The progress the game keeps between launches: loaded once at start-up into
// the global state, and written key by key at the moment it changes.
#pragma once
#include <string>

namespace eng {
class store_backend;
}

namespace marelle {

// Loads the whole progress file into the global state.
void ini_save();
// Takes in what another copy of the game saved (another tab of the page):
// stars, best scores and the open chapter rise to the file's where it holds
// more, the language, the difficulty and the lane keys become the file's. False when the
// store had nothing new.
bool take_saved_progress();
// A star rise of a challenge level; the cloud also writes the best score.
void write_stars(int lvl, bool with_best);
// The first fault of a challenge or child run saves its stars and best score.
void save_after_loss();
// Writes a new difficulty (the difficulty control).
void write_difficulty(int d);
// Writes the chosen language (the language flags).
void write_langue();
// Mutes or unmutes every sound and keeps the choice (section "son", key "muet",
// 1 or 0): the options window's sound control and the keyboard's M.
void couper_son(bool muet);
// The keyboard's M: mutes or unmutes as couper_son, and says so in a short
// sign over the screen, in the player's language (nothing on any screen
// shows the sound's state but the options window's control).
void basculer_son_au_clavier();
// The seven lane keys, kept in their own section ("touches", keys piste_1 to
// piste_7, each a key's name): loaded at start-up, the whole set back to the
// defaults when one is unknown, a key the game keeps for itself, or twice.
void load_lane_keys();
// Gives lane 1 to 7 this key and keeps the choice; a key another lane had
// goes to that lane in exchange. False (nothing changed) for a key the game
// keeps for itself (Escape, Return, Tab, the arrows, P, M) or a lane out of range.
bool changer_touche(int lane, int code);
// Back to a new game's progress; language, difficulty and the child best stay.
void reset_progress();
// The chapter check: opens every chapter whose rule now holds, then saves the
// unlocked chapter whether or not it changed.
void deblocage_niveau();

// Moving the progress to another computer or browser (the options window's
// Export and Import). ok, and where the copy went or what came in; or why not.
struct transfer_result {
    bool ok = false;
    std::string detail;
};
// A copy of the whole progress, where the platform puts it for the player.
transfer_result export_progress();
// The progress of another copy of the game, read from `from` by the progress
// file's own reader. Every value is checked first: a file with none of the
// game's keys, or one value the game could not have written (a fourth star,
// a chapter past the last), is refused whole and nothing changes. Taken in,
// stars, best scores and the open chapters only rise (the higher of the two);
// the language, the difficulty and the sound are the file's.
transfer_result import_progress(eng::store_backend& from);

}  // namespace marelle
