// The long boxes (two to four rows straight up), the reverse long box (two
// rows, slid down) and the sideways boxes (two to four cells along their row,
// to the right or to the left). All are drawn from the long-box pieces while
// not won and from the plain box's validated looks once won.
#pragma once
#include "boxes/case_tenue.h"

namespace marelle {

enum class slide_dir { up, down, right, left };

class case_long : public case_tenue {
public:
    using lineage = eng::descends<case_long, case_tenue>;
    void render() override;
    bool touch_hit(double px, double py) const override;

    slide_dir dir = slide_dir::up;
    double mirror = 1;
    int image_validee1 = 3, image_validee2 = 3;

    // Centre of cell k (0 = the origin cell).
    double cell_x(int k) const;
    double cell_y(int k) const;
    bool sideways() const { return dir == slide_dir::right || dir == slide_dir::left; }
    // Slides along its direction until past its reach.
    bool guide_hold(double& hx, double& hy, double dy, bool on_to_the_end = false) const override;

protected:
    void setup(int cells, slide_dir d, type_case_kind t);
    bool taken_too_far(double fx) const override;
    bool on_shape(double tx, double ty) const override;
    bool beyond_flag_line(double fx, double fy) const override;
    bool beyond_release_line(double fx, double fy) const override;
    bool pending_allowed() const override;
    bool footprint_on_won_release() const override { return !sideways(); }

private:
    bool in_cells_rect(double tx, double ty) const;
};

class case_2 : public case_long {
public:
    using lineage = eng::descends<case_2, case_long>;
    const char* kind() const override { return "case_2"; }
    void create() override;
    int extra_points() const override { return 1; }  // one more point per row beyond its first
};
class case_3 : public case_long {
public:
    using lineage = eng::descends<case_3, case_long>;
    const char* kind() const override { return "case_3"; }
    void create() override { setup(3, slide_dir::up, type_case_kind::chemin); }
    int extra_points() const override { return 2; }
};
class case_4 : public case_long {
public:
    using lineage = eng::descends<case_4, case_long>;
    const char* kind() const override { return "case_4"; }
    void create() override { setup(4, slide_dir::up, type_case_kind::chemin); }
    int extra_points() const override { return 3; }
};
class case_retour_2 : public case_long {
public:
    using lineage = eng::descends<case_retour_2, case_long>;
    const char* kind() const override { return "case_retour_2"; }
    void create() override { setup(2, slide_dir::down, type_case_kind::chemin_reverse); }
    // Taken: the rub; lost when the finger is already far below the box.
    void touched(box_touch& t) override;
};
class case_droite : public case_long {
public:
    using lineage = eng::descends<case_droite, case_long>;
    const char* kind() const override { return "case_droite"; }
    void create() override { setup(2, slide_dir::right, type_case_kind::chemin); }
};
class case_droite_3 : public case_long {
public:
    using lineage = eng::descends<case_droite_3, case_long>;
    const char* kind() const override { return "case_droite_3"; }
    void create() override { setup(3, slide_dir::right, type_case_kind::chemin); }
};
class case_droite_4 : public case_long {
public:
    using lineage = eng::descends<case_droite_4, case_long>;
    const char* kind() const override { return "case_droite_4"; }
    void create() override { setup(4, slide_dir::right, type_case_kind::chemin); }
};
class case_gauche : public case_long {
public:
    using lineage = eng::descends<case_gauche, case_long>;
    const char* kind() const override { return "case_gauche"; }
    void create() override { setup(2, slide_dir::left, type_case_kind::chemin); }
};
class case_gauche_3 : public case_long {
public:
    using lineage = eng::descends<case_gauche_3, case_long>;
    const char* kind() const override { return "case_gauche_3"; }
    void create() override { setup(3, slide_dir::left, type_case_kind::chemin); }
};
class case_gauche_4 : public case_long {
public:
    using lineage = eng::descends<case_gauche_4, case_long>;
    const char* kind() const override { return "case_gauche_4"; }
    void create() override { setup(4, slide_dir::left, type_case_kind::chemin); }
};

}  // namespace marelle
