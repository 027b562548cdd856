// The icon controls of the score window (HOME, LVL, RATE): their own button
// image, an icon of spr_icons over it and a label under it.
#pragma once
#include "game/bouton.h"
#include "game/font_pair.h"
#include "game/texts.h"

namespace marelle {

class bouton_icone : public bouton {
public:
    using lineage = eng::descends<bouton_icone, bouton>;
    void create() override;
    void render() override;
    // The button and the label under it.
    extent focus_box() const override;

protected:
    // What a kind sets before bouton_icone::create().
    const char* image_name = "spr_bouton_home";
    int icon = 2;
    text_id label = text_id::label_home;
    virtual bool shows_label() const { return true; }
    // Drawn after the icon, before the label (the LVL glow).
    virtual void over_icon() {}

private:
    // Where the label is drawn, from the control's centre, and its size.
    double label_dy() const { return 62 * image_yscale; }
    double label_scale() const;
    int icons_ = -1;
    font_pair fonts_;
    double label_w_ = 0, label_h_ = 0;  // unscaled, in the language it was made in
};

}  // namespace marelle
