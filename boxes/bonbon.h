// The candy: found by the touch scan and counted as a touch of its step,
// but never needed, never validated and never missed.
#pragma once
#include "boxes/case.h"

namespace marelle {

class bonbon : public case_ {
public:
    const char* kind() const override { return "bonbon"; }
    void create() override;
    void render() override { draw_self(); }
};

}  // namespace marelle
