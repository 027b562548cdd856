// The entities of the main menu.
#pragma once
#include "engine/runtime.h"
#include "game/bouton.h"
#include "game/words.h"
#include "screens/bouton_texte.h"

namespace marelle {

// The ground under the menu screens; spawns the floating specks particules_2.
// It also lays its screen out again when the window is resized or turned: the
// screen's placer puts every entity where the new view wants it.
class decor_menu : public eng::entity {
public:
    using lineage = eng::descends<decor_menu, eng::entity>;
    const char* kind() const override { return "decor_menu"; }
    void create() override;
    void early_update() override;
    void update() override;
    void render() override;

    void (*placer)() = nullptr;
    bool doodles = true;  // the rope and stars of the menu

private:
    int spr_fond_ = -1, spr_decor_ = -1;
    double placed_h_ = 0;
};

// Every live entity of kind T, frozen or not (for laying a screen out again).
template <class T, class F>
void each_placed(F&& f) {
    eng::rt().world.all([&](eng::entity& e) {
        if (auto* t = dynamic_cast<T*>(&e)) f(*t);
    });
}
// Lays the screen out with this placer now and whenever the view changes shape.
void poser_ecran(void (*placer)());
// The schoolyard's ground tiled over the whole view (spr_fond at twice its size).
void draw_yard(int spr_fond);
// The logo's frame for a language: English, French, Chinese.
int logo_frame(langue_kind l);

// The title, in the current language.
class logo : public eng::entity {
public:
    using lineage = eng::descends<logo, eng::entity>;
    const char* kind() const override { return "logo"; }
    void create() override;
    void update() override;
};

// What the three mode controls share: their mode and the wobble of a release.
class bouton_mode : public eng::entity {
public:
    using lineage = eng::descends<bouton_mode, eng::entity>;
    void create() override;
    void describe(eng::json_writer& w) const override;
    void wobble();

    mode_kind mode = mode_kind::challenge;
    double amplitude = 0, phase = 0;

protected:
    font_pair fonts_;
};

// PLAY: to the level map, the music stopped; its glow blinks.
class bouton_challenge_mode : public bouton_mode {
public:
    using lineage = eng::descends<bouton_challenge_mode, bouton_mode>;
    const char* kind() const override { return "bouton_challenge_mode"; }
    void create() override;
    void update() override { wobble(); }
    void on_release() override;
    void render() override;

    double glow = 0.5, glow_step = 0.1;
};

// Normal mode: to the level map too, the music playing on.
class bouton_normal_mode : public bouton_mode {
public:
    using lineage = eng::descends<bouton_normal_mode, bouton_mode>;
    const char* kind() const override { return "bouton_normal_mode"; }
    void create() override;
    void update() override { wobble(); }
    void on_release() override;
    void render() override;
};

// Baby mode: straight into an endless run, which opens with its start window.
class bouton_child_mode : public bouton_mode {
public:
    using lineage = eng::descends<bouton_child_mode, bouton_mode>;
    const char* kind() const override { return "bouton_child_mode"; }
    void create() override;
    void on_release() override;
    void render() override;
};

// Opens the options window, or closes it when it is open.
class bouton_options : public eng::entity {
public:
    using lineage = eng::descends<bouton_options, eng::entity>;
    const char* kind() const override { return "bouton_options"; }
    void create() override;
    void on_release() override;
};

// To the quit screen.
class bouton_exit : public bouton {
public:
    using lineage = eng::descends<bouton_exit, bouton>;
    const char* kind() const override { return "bouton_exit"; }
    void create() override;
    void on_release() override;
    void render() override;

private:
    int spr_icons_ = -1;
};

}  // namespace marelle
