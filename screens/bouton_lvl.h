// A level button of the map: it shows itself only while its level is open,
// with its number and its stars, and starts its level on a release that ends
// a press begun on it.
#pragma once
#include <string>

#include "engine/entity.h"

namespace marelle {

class bouton_lvl : public eng::entity {
public:
    using lineage = eng::descends<bouton_lvl, eng::entity>;
    const char* kind() const override { return "bouton_lvl"; }
    void create() override;
    void update() override;
    void render() override;
    void on_press() override { actif = 1; }
    void on_release() override;
    void on_release_anywhere() override { actif = 0; }
    void describe(eng::json_writer& w) const override;

    void set_level(int l);
    bool open() const;
    bool takes_focus() const override { return open(); }
    // Whether this button glows while the map is at this unlocked chapter.
    static bool glows_at(int lvl, double unlocked);

    int lvl = 1;
    int actif = 0;
    int scintillement = 0;
    double glow = 0.5, glow_step = 0.1;

private:
    std::string number_;
    int font_ = -1, star_sprite_ = -1;
};

}  // namespace marelle
