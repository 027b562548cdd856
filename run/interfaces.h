// The run's HUD. In a challenge run: the progress gauge with its cursor and
// best mark, the level's stars and its badge. In a child run: the top bar with
// the best child score and the current score in large figures. The cursor
// turns at every completed step.
#pragma once
#include "engine/entity.h"
#include "engine/laid_text.h"
#include "game/etat_global.h"
#include "game/font_pair.h"

namespace marelle {

class interfaces : public eng::entity {
public:
    using lineage = eng::descends<interfaces, eng::entity>;
    static constexpr double gauge_x = 40, gauge_bottom = 950, gauge_length = 800;

    const char* kind() const override { return "interfaces"; }
    void create() override;
    void render() override;

    // Where the gauge shows a score along the track.
    static double gauge_y(double score, int longueur_timeline);

    int pas_sens = 1;

private:
    void render_challenge();
    void render_child();

    int timeline_ = -1, curseur_ = -1, best_ = -1, etoiles_ = -1, badge_ = -1, haut_ = -1;
    int plate_mid_ = -1, plate_left_ = -1, plate_right_ = -1;  // the stars' plate
    font_pair fonts_;
    int longueur_ = 0;  // the track's length, read from the driver once
    // The child run's two figures, as last formed.
    eng::laid_text best_line_, score_line_;
    bool child_texts_ = false;
    double shown_best_ = 0, shown_score_ = 0;
    langue_kind shown_langue_{};
};

}  // namespace marelle
