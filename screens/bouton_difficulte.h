// The difficulty control of the level map: a wide three-piece text button at
// the bottom of the view that cycles easy, normal, hard and stores the choice.
#pragma once
#include <array>
#include <string>

#include "game/bouton.h"

namespace marelle {

class bouton_difficulte : public bouton {
public:
    using lineage = eng::descends<bouton_difficulte, bouton>;
    const char* kind() const override { return "bouton_difficulte"; }
    void create() override;
    void late_update() override;
    void render() override;
    void on_press() override {
        bouton::on_press();
        actif = 1;
    }
    void on_release() override;
    void on_release_anywhere() override {
        bouton::on_release_anywhere();
        actif = 0;
    }
    void describe(eng::json_writer& w) const override;

    static constexpr double width = 400, cap = 34;

    std::array<std::string, 3> text_2;  // the three names, in the language of its creation
    int actif = 0;

private:
    int left_ = -1, right_ = -1, font_ = -1;
    double text_scale_ = 0.5;
};

}  // namespace marelle
