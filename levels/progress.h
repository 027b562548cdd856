// The progress the game keeps between launches: loaded once at start-up into
// the global state, and written key by key at the moment it changes.
#pragma once

namespace marelle {

// Loads the whole progress file into the global state.
void ini_save();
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
// Back to a new game's progress; language, difficulty and the child best stay.
void reset_progress();
// The chapter check: opens every chapter whose rule now holds, then saves the
// unlocked chapter whether or not it changed.
void deblocage_niveau();

}  // namespace marelle
