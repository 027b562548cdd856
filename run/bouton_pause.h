// The pause control of a challenge run; hidden until the run starts.
#pragma once
#include "run/bouton_run.h"

namespace marelle {

class bouton_pause : public bouton_run {
public:
    const char* kind() const override { return "bouton_pause"; }
    void create() override;
};

}  // namespace marelle
