// The three-piece text button of the options window and the quit screen: the
// end caps spr_bouton_gauche and spr_bouton_droite (frame 0 up, 1 pressed) at
// the two ends of the stretched spr_bouton_milieu, the text centred on
// it in the current language; the button is as wide as its text asks.
#pragma once
#include "game/bouton.h"
#include "game/font_pair.h"
#include "game/texts.h"

namespace marelle {

class bouton_texte : public bouton {
public:
    using lineage = eng::descends<bouton_texte, bouton>;
    void create() override;
    void update() override;
    void render() override;
    void describe(eng::json_writer& w) const override;
    // Its three pieces as drawn, unpressed.
    extent focus_box() const override;

    text_id label = text_id::oui;
    double scale = 1;                       // of the whole button
    eng::rgb text_colour = eng::c_white;
    eng::rgb rim_colour = 0x17304F;         // a dark rim, so that the text reads on the blue chalk
    bool silent = false;                    // no click on a press

    void on_press() override {
        image_index = 1;
        if (!silent) eng::rt().audio.play("clic_1");
    }

protected:
    // What it says: its label in the current language, unless a kind says more.
    virtual const std::string& words(langue_kind l) const { return text(label, l); }
    // Fits the width to the text in the current language.
    void fit();
    font_pair fonts_;
    int spr_left_ = -1, spr_mid_ = -1, spr_right_ = -1;
    langue_kind fitted_for_ = langue_kind::rien;
    bool fitted_ = false;
    double text_w_ = 0;
};

double text_scale_for(langue_kind l);

}  // namespace marelle
