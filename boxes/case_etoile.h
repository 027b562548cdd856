// The star boxes: the one-star box, and the two halves of the two-star pair
// (the right half descends from the left one, so the pair looks alike).
#pragma once
#include <limits>

#include "boxes/case.h"

namespace marelle {

class case_etoile : public case_ {
public:
    using lineage = eng::descends<case_etoile, case_>;
    const char* kind() const override { return "case_etoile"; }
    void create() override;
    void update() override;
    void render() override;
    // One star.
    void touched(box_touch& t) override;
    double miss_line() const override { return std::numeric_limits<double>::infinity(); }
};

class case_etoile_1 : public case_etoile {
public:
    using lineage = eng::descends<case_etoile_1, case_etoile>;
    const char* kind() const override { return "case_etoile_1"; }
    void create() override;
    void render() override;
    // Two stars.
    void touched(box_touch& t) override;
};

class case_etoile_2 : public case_etoile_1 {
public:
    using lineage = eng::descends<case_etoile_2, case_etoile_1>;
    const char* kind() const override { return "case_etoile_2"; }
    // The pair's right half is a plain box to touch and to miss.
    void create() override;
    void touched(box_touch& t) override { case_::touched(t); }
    double miss_line() const override { return case_::miss_line(); }
};

}  // namespace marelle
