// The base kind of every box, which is also the plain box: the box record
// that the driver, the touch scan and validation work on.
#pragma once
#include "engine/entity.h"
#include "game/sprite_id.h"
#include "game/words.h"

namespace marelle {

class case_ : public eng::entity {
public:
    const char* kind() const override { return "case"; }
    void create() override;
    void update() override;
    void describe(eng::json_writer& w) const override;

    // The shape the touch scan tests at a touch point.
    virtual bool touch_hit(double px, double py) const { return hit(px, py); }

    int ligne = 0;
    type_case_kind type_case = type_case_kind::case_;
    int validee = 0;
    int touche = 0;
    int doigt = 0;
    int n_clic = 0;

protected:
    // The row number of the box being laid: the driver's row counter.
    static int current_ligne();
    // What every box starts with.
    void init_record(type_case_kind t);
};

}  // namespace marelle
