// The multi-tap box: each tap replaces it by a box with one tap less.
#pragma once
#include "boxes/case.h"

namespace marelle {

class case_x2 : public case_ {
public:
    const char* kind() const override { return "case_x2"; }
    void create() override;
    void render() override;
};

}  // namespace marelle
