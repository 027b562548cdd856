// The pattern every control shares: a press shows its pressed frame and
// clicks; a release anywhere shows it up again. Kinds add their release action.
#pragma once
#include "engine/entity.h"
#include "engine/runtime.h"

namespace marelle {

class bouton : public eng::entity {
public:
    using lineage = eng::descends<bouton, eng::entity>;
    void on_press() override {
        image_index = 1;
        eng::rt().audio.play("clic_1");
    }
    void on_release_anywhere() override { image_index = 0; }
    bool pressed() const { return image_index >= 1; }
};

// Icons drawn over a control turn orange while it is pressed.
constexpr unsigned icon_pressed_tint = 0xFFA040;

}  // namespace marelle
