// The interstitial advertisement's entities. charge_pub_int loads a new
// interstitial when a screen starts (on Android); show_pub_int shows it and
// goes to the menu 15 frames later; bouton_int goes to the empty room_int.
// None of them waits for the service or cares whether an ad was loaded.
#pragma once
#include "engine/entity.h"

namespace marelle {

class charge_pub_int : public eng::entity {
public:
    using lineage = eng::descends<charge_pub_int, eng::entity>;
    const char* kind() const override { return "charge_pub_int"; }
    void create() override;
    void render() override {}
};

class show_pub_int : public eng::entity {
public:
    using lineage = eng::descends<show_pub_int, eng::entity>;
    const char* kind() const override { return "show_pub_int"; }
    void create() override;
    void update() override;
    void render() override {}
    void describe(eng::json_writer& w) const override { w.field("changeroom", changeroom); }

    int changeroom = 15;
};

class bouton_int : public eng::entity {
public:
    using lineage = eng::descends<bouton_int, eng::entity>;
    const char* kind() const override { return "bouton_int"; }
    void create() override;
    void on_press() override;
    void render() override {}
};

}  // namespace marelle
