// The star boxes: the one-star box, and the two halves of the two-star pair
// (the right half descends from the left one, so the pair looks alike).
#pragma once
#include "boxes/case.h"

namespace marelle {

class case_etoile : public case_ {
public:
    const char* kind() const override { return "case_etoile"; }
    void create() override;
    void update() override;
    void render() override;
};

class case_etoile_1 : public case_etoile {
public:
    const char* kind() const override { return "case_etoile_1"; }
    void create() override;
    void render() override;
};

class case_etoile_2 : public case_etoile_1 {
public:
    const char* kind() const override { return "case_etoile_2"; }
};

}  // namespace marelle
