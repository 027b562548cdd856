// The chalk-stroke transition: 25 strokes that cover the screen column by
// column before a screen change ("out") and uncover the new screen after it
// ("in"). One entity per change; the whole API is fade_to() and fade_in().
#pragma once
#include "engine/entity.h"
#include "game/words.h"

namespace marelle {

// The screens by number: the order of next and previous, and a fade's target.
namespace ecran {
constexpr int ini = 0, init_langue = 1, menu = 2, challenge_1 = 3, game = 4, room_quitter = 5, room_end = 6;
}

class transition : public eng::entity {
public:
    using lineage = eng::descends<transition, eng::entity>;
    static constexpr int columns = 5, rows = 5, strokes = columns * rows;

    const char* kind() const override { return "transition"; }
    void create() override;
    void render() override;
    void describe(eng::json_writer& w) const override;

    fade_kind fade = fade_kind::out;
    int room_dest = 0;  // the screen number a fade-out goes to
    double c = 0;       // strokes shown: grows by 1 going out, shrinks by 0.75 coming in

    // The stroke in column k (from the left) and row r (from the bottom) shows
    // while c is above its threshold: up the even columns, down the odd ones.
    static int threshold(int k, int r) { return 5 * k + (k % 2 == 0 ? r : 4 - r); }
    static int colour_index(int k, int r) { return 5 * k + r; }

private:
    int spr_ = -1;
    double view_h_ = 0;  // the strokes keep the view they were laid on
};

// Covers the current screen, then goes to the screen numbered room_dest at
// the 26th render. Several may run side by side: the first to finish decides.
transition* fade_to(int room_dest);
// Uncovers a screen that has just opened; its creation step calls this.
transition* fade_in();

}  // namespace marelle
