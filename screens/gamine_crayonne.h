// The drawing girl: when a chapter has just opened she stands on its tile,
// the view glides to her, dust rises under her chalk while the tile shows up,
// then she fades away as the chapter's levels appear. On the first chapter
// her welcome window follows.
#pragma once
#include <string>

#include "engine/entity.h"

namespace marelle {

class gamine_crayonne : public eng::entity {
public:
    using lineage = eng::descends<gamine_crayonne, eng::entity>;
    enum timer_slot : int {
        chalk_dust_timer = 0,  // dust from the drawing hand, every 2 frames
        leave_timer = 1,       // she and her arm fade, the chapter's buttons show
        tile_timer = 2,        // the chapter's tile is drawn in
    };
    const char* kind() const override { return "gamine_crayonne"; }
    void create() override;
    void update() override;
    void on_timer(int t) override;
    void render() override;
    void describe(eng::json_writer& w) const override;

    double chapter = 0;  // the unlocked chapter she draws, as it stood at her creation
    double bras_alpha = 1;
    double phase = 0, amplitude = 20;
    double top_cible = 0;  // the view top she glides to

private:
    int bras_ = -1;
};

// Her welcome words on the very first chapter, held in the upper part of the view.
class fenetre_premier_niveau : public eng::entity {
public:
    using lineage = eng::descends<fenetre_premier_niveau, eng::entity>;
    const char* kind() const override { return "fenetre_premier_niveau"; }
    void create() override;
    void late_update() override;
    void render() override;

    std::string text;

private:
    int bust_ = -1, font_ = -1;
    double text_scale_ = 0.5;
};

}  // namespace marelle
