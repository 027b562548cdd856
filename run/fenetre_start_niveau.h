// The girl's words before the first run of a visit: what she has drawn on
// this level, or on the endless track of the child mode.
#pragma once
#include <string>

#include "engine/entity.h"
#include "game/font_pair.h"
#include "game/texts.h"
#include "game/words.h"

namespace marelle {

class fenetre_start_niveau : public eng::entity {
public:
    using lineage = eng::descends<fenetre_start_niveau, eng::entity>;
    const char* kind() const override { return "fenetre_start_niveau"; }
    void create() override;
    void render() override;
    void describe(eng::json_writer& w) const override;
    // Removes the window, traced.
    void close();

    // The words shown in a language: a visit told of the keys (a key or the
    // mouse used: the keys line shows under the window) reads the keys' words
    // where the touch words speak of a finger.
    const std::string& words(langue_kind l) const;
    static bool told_of_keys();

    // The touch words in French, English and Chinese, fixed at creation.
    std::string text, text_a, text_c;

private:
    text_id with_keys_ = text_id::count_;  // the words for a visit told of the keys
    std::string keys_line_;  // which keys play, laid out once
    unsigned long keys_laid_at_ = 0;  // the keys' layout changes when laid out
    int bust_ = -1;
    font_pair fonts_;
};

}  // namespace marelle
