// HOME: back to the main menu, from the score window.
#pragma once
#include "run/bouton_icone.h"

namespace marelle {

class bouton_home : public bouton_icone {
public:
    using lineage = eng::descends<bouton_home, bouton_icone>;
    const char* kind() const override { return "bouton_home"; }
    void create() override;
    void on_press() override;
    void on_release() override;
    void on_release_anywhere() override;
    void describe(eng::json_writer& w) const override { w.field("actif", actif); }

    // 1 while a press that began on it is held: it acts only on the release
    // that ends such a press.
    int actif = 0;
};

}  // namespace marelle
