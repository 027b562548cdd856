// A short sign over every screen: a few chalk words on a dark band, near the
// top of the view, that stay a moment and fade (M's mute and unmute). Drawn by
// the engine over the frame, after the focus ring; it is no event of the game
// and writes nothing to the trace.
#pragma once
#include <string>
#include <string_view>

namespace eng {

class renderer;
struct view;

class notice {
public:
    // Frames at full strength, then frames of fading (a second in all at 60
    // frames a second).
    static constexpr long hold_frames = 40, fade_frames = 20;

    // Shows these words from frame `now` on, over any sign still showing.
    void show(int font, std::string_view words, long now);
    // How strongly the sign shows at frame `now`: 1 while held, down to 0.
    double strength(long now) const;
    const std::string& words() const { return words_; }
    void draw(renderer& r, const view& v, long now) const;

private:
    std::string words_;
    int font_ = -1;
    long since_ = 0;
    bool ever_ = false;
};

}  // namespace eng
