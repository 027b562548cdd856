// The entities of the quit screen and of the end screen.
#pragma once
#include "game/bouton.h"
#include "screens/bouton_texte.h"

namespace marelle {

// The girl asking whether the player has had enough, her bubble above her.
class fille_quitter : public eng::entity {
public:
    using lineage = eng::descends<fille_quitter, eng::entity>;
    const char* kind() const override { return "fille_quitter"; }
    void create() override;
    void render() override;
    void describe(eng::json_writer& w) const override;

    text_id text = text_id::question_quitter;
    langue_kind langue = langue_kind::anglais;  // of her question, fixed when she appears

private:
    font_pair fonts_;
    int spr_bulle_ = -1;
    int spr_face_ = -1;
};

// "Ok, I stay...": back to the menu.
class bouton_non_quitter : public bouton_texte {
public:
    using lineage = eng::descends<bouton_non_quitter, bouton_texte>;
    const char* kind() const override { return "bouton_non_quitter"; }
    void create() override;
    void on_release() override;
};
// "No. Bye bye!": the game ends at once.
class bouton_oui_quitter : public bouton_texte {
public:
    using lineage = eng::descends<bouton_oui_quitter, bouton_texte>;
    const char* kind() const override { return "bouton_oui_quitter"; }
    void create() override;
    void on_release() override;
};
// "Leave and rate the game": the store page, then the end.
class bouton_oui_quitter_eval : public bouton_texte {
public:
    using lineage = eng::descends<bouton_oui_quitter_eval, bouton_texte>;
    const char* kind() const override { return "bouton_oui_quitter_eval"; }
    void create() override;
    void on_release() override;
};

// The girl's last words in a bubble turned upside down, its tail up to her.
class bulle_end : public eng::entity {
public:
    using lineage = eng::descends<bulle_end, eng::entity>;
    const char* kind() const override { return "bulle_end"; }
    void create() override;
    void render() override;
    void on_leave_screen() override;
    void describe(eng::json_writer& w) const override;

    eng::rgb colour = 0x483D8B;  // the dark slate blue of her speech bubble
    text_id text = text_id::derniers_mots;
    langue_kind langue = langue_kind::anglais;

private:
    font_pair fonts_;
};

// The girl herself over her last words, both arms up, hopping for joy.
class fille_end : public eng::entity {
public:
    using lineage = eng::descends<fille_end, eng::entity>;
    const char* kind() const override { return "fille_end"; }
    void create() override;
    void update() override;
    void render() override;

private:
    int spr_face_ = -1;
    double frames_ = 0;  // since she appeared, for her hops
};

// Back to the level map; it keeps to the bottom of the view.
class bouton_menu_challenge_end : public bouton {
public:
    using lineage = eng::descends<bouton_menu_challenge_end, bouton>;
    const char* kind() const override { return "bouton_menu_challenge_end"; }
    void create() override;
    void on_release() override;
    void late_update() override;
    void render() override;

private:
    int spr_icons_ = -1;
};

}  // namespace marelle
