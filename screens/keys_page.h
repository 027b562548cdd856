// The options window's keys page: the seven lanes with their keys as the
// player's keyboard labels them. Choosing a lane, then pressing a key, gives
// the lane that key (a key another lane had goes to that lane in exchange);
// the keys the screens keep for themselves are refused.
#pragma once
#include <string>

#include "game/font_pair.h"
#include "screens/bouton_texte.h"

namespace marelle {

// Opens the page, in the options window's place.
class bouton_touches : public bouton_texte {
public:
    using lineage = eng::descends<bouton_touches, bouton_texte>;
    const char* kind() const override { return "bouton_touches"; }
    void create() override;
    void on_release() override;
};

class fenetre_touches : public eng::entity {
public:
    using lineage = eng::descends<fenetre_touches, eng::entity>;
    const char* kind() const override { return "fenetre_touches"; }
    void create() override;
    void render() override;
    void describe(eng::json_writer& w) const override;

    int waiting = 0;       // the lane waiting for its key, 0 when none
    bool refused = false;  // the last key pressed is kept by the game

private:
    font_pair fonts_;
    double hint_scale_ = 0.5;  // the line under the lanes, fitted to the window
};

// A lane and its key; pressed, it waits for the lane's new key.
class bouton_piste : public bouton_texte {
public:
    using lineage = eng::descends<bouton_piste, bouton_texte>;
    const char* kind() const override { return "bouton_piste"; }
    void create() override;
    void update() override;
    void on_release() override;
    void describe(eng::json_writer& w) const override;

    int lane = 1;

protected:
    const std::string& words(langue_kind l) const override { return words_; }

private:
    std::string words_;
    int shown_code_ = -1;
    unsigned long shown_layout_ = 0;  // the keys' layout changes when labelled
    bool shown_waiting_ = false;
};

class bouton_fermer_touches : public bouton_texte {
public:
    using lineage = eng::descends<bouton_fermer_touches, bouton_texte>;
    const char* kind() const override { return "bouton_fermer_touches"; }
    void create() override;
    void on_release() override;
};

// Back to the options window (Escape or the page's close control).
void fermer_touches();
// Moves the page with the options window.
void deplacer_touches(double dy);

}  // namespace marelle
