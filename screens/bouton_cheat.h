// The controls that set the unlocked chapter directly: the hidden cheat (three
// quick presses open every chapter) and, in a development start only, the
// two test controls.
#pragma once
#include "engine/entity.h"

namespace marelle {

class bouton_cheat : public eng::entity {
public:
    using lineage = eng::descends<bouton_cheat, eng::entity>;
    const char* kind() const override { return "bouton_cheat"; }
    void create() override;
    void update() override { ++frames; }
    void on_press() override;
    void render() override {}

    int frames = 0, presses = 0;
};

// Raises the unlocked chapter by one (and the drawing girl draws it).
class bouton_test : public eng::entity {
public:
    using lineage = eng::descends<bouton_test, eng::entity>;
    const char* kind() const override { return "bouton_test"; }
    void create() override;
    void on_press() override;
    void render() override {}
};

// Sets the unlocked chapter back to 1.
class bouton_test_2 : public eng::entity {
public:
    using lineage = eng::descends<bouton_test_2, eng::entity>;
    const char* kind() const override { return "bouton_test_2"; }
    void create() override;
    void on_press() override;
    void render() override {}
};

// Places the development controls when the game was started for development.
void place_dev_controls(double x, double y);

}  // namespace marelle
