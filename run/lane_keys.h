// The lane keys make fingers for the run's touch rules, and nothing else: a
// pressed lane key puts one finger down with its touch point on the box of
// the current row in its lane (on that row's height in the lane when the
// lane has no box there; lane 4 on the start box before the run starts); a
// key held on a held box moves its finger along the box as a steady finger
// would. The engine lifts a key's finger with its key.
#pragma once
#include <array>
#include <string>

#include "engine/entity.h"
#include "game/font_pair.h"

namespace eng {
struct key_map;
}

namespace marelle {

class moteur;

// The run screen by keyboard: P and Escape pause and resume, the windows'
// controls take the focus; Space is lane 4's unless the focus ring shows.
// Where the run has no pause to offer (before a first start, lost, won),
// Escape goes back to the level map (a child run: the menu).
const eng::key_map& run_key_map();

// Called at the start of every frame of the run, before its input is heard.
void play_lane_keys(const moteur& m);

// Whether the player has played this visit's runs with the lane keys.
bool lane_keys_used();

// The lanes' keys, at the bottom of the view, as the player's own keyboard
// labels them: laid once a run is played with the lane keys.
class etiquettes_pistes : public eng::entity {
public:
    using lineage = eng::descends<etiquettes_pistes, eng::entity>;
    const char* kind() const override { return "etiquettes_pistes"; }
    void create() override;
    void render() override;

private:
    // Lays the labels out in the layout's labels now.
    void lay_out();
    // The width a lane's label may take (lanes are 80 apart).
    static constexpr double lane_room = 74;
    struct lane_label {
        std::string words;
        int font = -1;
        double scale = 0.8;
    };
    std::array<lane_label, 7> labels_;
    unsigned long laid_at_ = 0;  // the keys' layout changes when laid out
    font_pair fonts_;
};

}  // namespace marelle
