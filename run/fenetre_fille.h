// The girl who drew the track, popping in with a mocking remark in her bubble
// when a run is lost.
#pragma once
#include "engine/entity.h"
#include "game/font_pair.h"
#include "game/texts.h"

namespace marelle {

class fenetre_fille : public eng::entity {
public:
    using lineage = eng::descends<fenetre_fille, eng::entity>;
    const char* kind() const override { return "fenetre_fille"; }
    void create() override;
    void update() override;
    void render() override;
    void describe(eng::json_writer& w) const override;

    text_id text = text_id::remarque_a_cote_1;
    int image = 0;
    double size = 1;
    eng::rgb colour = 0x483D8B;

private:
    int bubble_sprite = -1, expressions_sprite = -1;
    font_pair fonts_;
};

}  // namespace marelle
