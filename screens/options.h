// The options window over the menu: the language flags, the reset of the
// progress with its confirmation, rating, and the partner's link. The flags
// alone also make the language screen of a first launch.
#pragma once
#include <string>

#include "game/bouton.h"
#include "game/words.h"
#include "screens/bouton_texte.h"

namespace marelle {

class fenetre_options : public eng::entity {
public:
    using lineage = eng::descends<fenetre_options, eng::entity>;
    const char* kind() const override { return "fenetre_options"; }
    void create() override;
    void update() override;
    void render() override;

    double amplitude = 30, phase = 0;

private:
    font_pair fonts_;
    int spr_partner_ = -1;
    std::string version_label_;
};

// A language flag: frame 1 shows the chosen language. A release chooses it.
class drapeau : public eng::entity {
public:
    using lineage = eng::descends<drapeau, eng::entity>;
    void create() override;
    void on_release() override;
    void describe(eng::json_writer& w) const override;
    // The flag itself, without the glow of the chosen one: the ring is the
    // same around each of the three.
    extent focus_box() const override;

    langue_kind langue = langue_kind::anglais;
};
class drapeau_anglais : public drapeau {
public:
    using lineage = eng::descends<drapeau_anglais, drapeau>;
    const char* kind() const override { return "drapeau_anglais"; }
    void create() override;
};
class drapeau_francais : public drapeau {
public:
    using lineage = eng::descends<drapeau_francais, drapeau>;
    const char* kind() const override { return "drapeau_francais"; }
    void create() override;
};
class drapeau_chinois : public drapeau {
public:
    using lineage = eng::descends<drapeau_chinois, drapeau>;
    const char* kind() const override { return "drapeau_chinois"; }
    void create() override;
};

class bouton_fermer_options : public bouton_texte {
public:
    using lineage = eng::descends<bouton_fermer_options, bouton_texte>;
    const char* kind() const override { return "bouton_fermer_options"; }
    void create() override;
    void on_release() override;
};
// The sound on or off, in the window's top left corner; its text says which.
class bouton_son : public bouton_texte {
public:
    using lineage = eng::descends<bouton_son, bouton_texte>;
    const char* kind() const override { return "bouton_son"; }
    void create() override;
    void update() override;
    void on_release() override;
    void describe(eng::json_writer& w) const override;

    double left = 0;  // where its left end stays (created there), whatever its text's width

private:
    void follow_sound();
};
class bouton_reset : public bouton_texte {
public:
    using lineage = eng::descends<bouton_reset, bouton_texte>;
    const char* kind() const override { return "bouton_reset"; }
    void create() override;
    void on_release() override;
};
class bouton_oui : public bouton_texte {
public:
    using lineage = eng::descends<bouton_oui, bouton_texte>;
    const char* kind() const override { return "bouton_oui"; }
    void create() override;
    void on_release() override;
};
class bouton_non : public bouton_texte {
public:
    using lineage = eng::descends<bouton_non, bouton_texte>;
    const char* kind() const override { return "bouton_non"; }
    void create() override;
    void on_release() override;
};
class bouton_eval : public bouton_texte {
public:
    using lineage = eng::descends<bouton_eval, bouton_texte>;
    const char* kind() const override { return "bouton_eval"; }
    void create() override;
    void on_release() override;
};

// Moving the progress: Export writes a copy where the player can take it,
// Import takes one in; what came of it shows under them (transfert_message).
class bouton_exporter : public bouton_texte {
public:
    using lineage = eng::descends<bouton_exporter, bouton_texte>;
    const char* kind() const override { return "bouton_exporter"; }
    void create() override;
    void on_release() override;
};
class bouton_importer : public bouton_texte {
public:
    using lineage = eng::descends<bouton_importer, bouton_texte>;
    const char* kind() const override { return "bouton_importer"; }
    void create() override;
    void update() override;
    void on_release() override;

    bool waiting = false;  // the player is choosing a file (a page's upload)
};
// What the last export or import came to: its outcome in the current
// language, then the path or the reason, small, under the two buttons.
class transfert_message : public eng::entity {
public:
    using lineage = eng::descends<transfert_message, eng::entity>;
    const char* kind() const override { return "transfert_message"; }
    void create() override;
    void render() override;
    void describe(eng::json_writer& w) const override;

    text_id outcome = text_id::export_fait;
    std::string detail;

private:
    font_pair fonts_;
};

// The reset's question, text only.
class etes_vous_sur : public eng::entity {
public:
    using lineage = eng::descends<etes_vous_sur, eng::entity>;
    const char* kind() const override { return "etes_vous_sur"; }
    void create() override;
    void render() override;

private:
    font_pair fonts_;
};

// The partner's link: opens its site on a release that ends a press begun on it.
class bouton_link_partner : public eng::entity {
public:
    using lineage = eng::descends<bouton_link_partner, eng::entity>;
    const char* kind() const override { return "bouton_link_partner"; }
    void create() override;
    void on_press() override;
    void on_release() override;
    void on_release_anywhere() override;
    void render() override;
    void describe(eng::json_writer& w) const override;

    int actif = 0;

private:
    font_pair fonts_;
};

// Removes the window and everything it opened, and wakes what it froze.
void fermer_options();
// Moves the window and everything on it by dy (the view changed shape).
void deplacer_options(double dy);
// The three flags side by side, English, Chinese, French, centred on (x, y).
void poser_drapeaux(double x, double y, double scale);

}  // namespace marelle
