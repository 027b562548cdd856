// The development controls of the menus, placed only in a development start
// (--dev): bouton_screen saves the screen as demo.png in the working folder.
#pragma once
#include "game/bouton.h"

namespace marelle {

class bouton_screen : public bouton {
public:
    using lineage = eng::descends<bouton_screen, bouton>;
    const char* kind() const override { return "bouton_screen"; }
    void create() override;
    void on_release() override;
};

// Places the screenshot control in the top left corner when developing.
void add_dev_controls();

}  // namespace marelle
