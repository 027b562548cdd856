// The camera over the playfield: always 768 units wide, as high as the
// display's aspect asks, shown whole on the whole display.
#pragma once

namespace eng {

struct view {
    static constexpr double design_width = 768;
    static constexpr double design_height = 1024;

    double top = 0;       // playfield y at the top edge of the display
    double x = 0;         // horizontal offset (the screen trembles with it)
    double width = design_width;
    double height = design_height;
    double port_height = design_height;
    double port_offset = 0;
    int display_w = 768, display_h = 1024;

    // Fits the view to a display of w x h pixels.
    void adapt(int w, int h) {
        if (w <= 0 || h <= 0) return;
        display_w = w;
        display_h = h;
        width = design_width;
        height = double(h) * design_width / double(w);
        port_height = height;
        port_offset = 0.5 * (height - design_height);
    }
    double scale() const { return double(display_w) / width; }
    double to_units_x(double px) const { return px / scale() + x; }
    double to_units_y(double py) const { return py / scale() + top; }
};

}  // namespace eng
