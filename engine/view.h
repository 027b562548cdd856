// The camera over the playfield: always 768 units wide, as high as the
// display's aspect asks within the shapes the game is laid out for, shown
// on the largest centred rectangle of the display that keeps that shape.
#pragma once
#include <algorithm>

namespace eng {

struct view {
    static constexpr double design_width = 768;
    static constexpr double design_height = 1024;
    // The shapes the screens are laid out for, height over width: from 3:4
    // (the design) to 9:21. A wider display frames the view as a portrait
    // column, a taller one letterboxes it.
    static constexpr double min_aspect = 4.0 / 3.0;
    static constexpr double max_aspect = 21.0 / 9.0;

    double top = 0;       // playfield y at the top edge of the view
    double x = 0;         // horizontal offset (the screen trembles with it)
    double width = design_width;
    double height = design_height;
    double port_height = design_height;
    double port_offset = 0;
    int display_w = 768, display_h = 1024;
    // Where the view lands on the display, in display pixels.
    double port_px_x = 0, port_px_y = 0, port_px_w = 768, port_px_h = 1024;

    // Fits the view to a display of w x h pixels.
    void adapt(int w, int h) {
        if (w <= 0 || h <= 0) return;
        display_w = w;
        display_h = h;
        width = design_width;
        const double aspect = std::clamp(double(h) / double(w), min_aspect, max_aspect);
        height = design_width * aspect;
        port_height = height;
        port_offset = 0.5 * (height - design_height);
        const double k = std::min(double(w) / width, double(h) / height);
        port_px_w = width * k;
        port_px_h = height * k;
        port_px_x = 0.5 * (w - port_px_w);
        port_px_y = 0.5 * (h - port_px_h);
    }
    // Display pixels per playfield unit.
    double scale() const { return port_px_w / width; }
    double to_units_x(double px) const { return (px - port_px_x) / scale() + x; }
    double to_units_y(double py) const { return (py - port_px_y) / scale() + top; }
};

}  // namespace eng
