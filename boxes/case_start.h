// The start box: the first box of every track, a plain box whose own press
// and release start the run.
#pragma once
#include "boxes/case.h"

namespace marelle {

class case_start : public case_ {
public:
    using lineage = eng::descends<case_start, case_>;
    const char* kind() const override { return "case_start"; }
    void create() override;
    void on_press() override;
    void on_release() override;
    void on_release_anywhere() override;
    void render() override;
    void describe(eng::json_writer& w) const override;

    int index_boutton = 0;
    double blink = 0.5, blink_step = 0.1;
    int button_sprite = -1, chinese_font = -1;

private:
    bool chinese() const;
};

}  // namespace marelle
