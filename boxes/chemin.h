// The path boxes: chalk paths over three or four rows, taken at their near
// end and followed while the track carries them under the finger. chemin_3
// and chemin_4 are chemin_1 and chemin_2 mirrored.
#pragma once
#include "boxes/case_tenue.h"

namespace marelle {

class chemin : public case_tenue {
public:
    using lineage = eng::descends<chemin, case_tenue>;
    void update() override;
    void render() override;
    void on_timer(int t) override;
    bool touch_hit(double px, double py) const override { return hit(px, py); }

    double won_line() const { return y - 160.0 * (hauteur - 1.5); }
    // Follows the course's middle up to the won line.
    bool guide_hold(double& hx, double& hy, double dy, bool on_to_the_end = false) const override;

protected:
    void setup(int rows, bool mirrored);
    bool on_shape(double tx, double ty) const override { return hit(tx, ty); }
    bool beyond_flag_line(double, double fy) const override { return fy + 30 < won_line(); }
    bool beyond_release_line(double, double fy) const override { return fy + 30 < won_line(); }
    bool pending_allowed() const override { return true; }

private:
    // The middle of the course on the playfield row ty, with the path at
    // (px, py): read from its collision mask.
    bool course_centre(double px, double py, double ty, double& out_x) const;
};

class chemin_1 : public chemin {
public:
    using lineage = eng::descends<chemin_1, chemin>;
    const char* kind() const override { return "chemin_1"; }
    void create() override { setup(4, false); }
};
class chemin_2 : public chemin {
public:
    using lineage = eng::descends<chemin_2, chemin>;
    const char* kind() const override { return "chemin_2"; }
    void create() override { setup(3, false); }
};
class chemin_3 : public chemin {
public:
    using lineage = eng::descends<chemin_3, chemin>;
    const char* kind() const override { return "chemin_3"; }
    void create() override { setup(4, true); }
};
class chemin_4 : public chemin {
public:
    using lineage = eng::descends<chemin_4, chemin>;
    const char* kind() const override { return "chemin_4"; }
    void create() override { setup(3, true); }
};

}  // namespace marelle
