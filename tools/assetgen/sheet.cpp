/*
 * Draws a contact sheet: sprites are picked by prefix and rendered in parallel while their places
 * are worked out from the table's sizes alone. The drawing then happens on the calling thread,
 * sprite by sprite, and the result is written as one PNG.
 */
#include "sheet.h"

#include <stb_easy_font.h>

#include <algorithm>
#include <cstdio>
#include <future>
#include <map>
#include <mutex>

#include "draw.h"
#include "sprites.h"

namespace ag {

namespace {
// Draws text at twice the font's size by filling the rectangles that stb_easy_font produces. The
// buffer is static, so calls must not overlap; write_sheet makes them from a single thread.
void label(Image& img, int x, int y, const char* text, Color c) {
    static char buf[64000];
    int quads = stb_easy_font_print(0, 0, const_cast<char*>(text), nullptr, buf, sizeof buf);
    const float* v = reinterpret_cast<const float*>(buf);
    for (int q = 0; q < quads; ++q) {
        const float* p = v + q * 16;  // four vertices of x, y, z, colour
        // p[8] and p[9] begin the third vertex, the corner opposite the first.
        int x0 = int(p[0]), y0 = int(p[1]), x1 = int(p[8]), y1 = int(p[9]);
        for (int yy = y0 * 2; yy < y1 * 2; ++yy)
            for (int xx = x0 * 2; xx < x1 * 2; ++xx) img.over(x + xx, y + yy, c, 1);
    }
}
// Gives the frames to draw beneath an overlay sprite, or null for a sprite that stands alone. They
// are rendered on first use and kept. The pointer stays good after the lock is released, because a
// std::map never moves its entries. A new pair must name a sprite that find_sprite can find.
const Frames* underlay(const std::string& name) {
    static const std::pair<const char*, const char*> pairs[] = {{"spr_expressions_fille", "spr_fille"}};
    static std::map<std::string, Frames> cache;
    static std::mutex m;
    for (auto& [over, under] : pairs)
        if (name == over) {
            std::lock_guard<std::mutex> lock(m);
            auto it = cache.find(under);
            if (it == cache.end()) it = cache.emplace(under, render_sprite(*find_sprite(under))).first;
            return &it->second;
        }
    return nullptr;
}

}  // namespace

bool write_sheet(const std::string& path, const std::vector<std::string>& prefixes, int max_width) {
    std::vector<const SpriteDef*> picked;
    for (auto& d : sprite_defs()) {
        bool ok = prefixes.empty();
        for (auto& p : prefixes)
            if (std::string(d.name).rfind(p, 0) == 0) ok = true;
        if (ok) picked.push_back(&d);
    }
    // Rows of like heights pack tight: tallest first, in list order among equals.
    std::stable_sort(picked.begin(), picked.end(), [](const SpriteDef* a, const SpriteDef* b) { return a->h > b->h; });
    std::vector<std::future<Frames>> jobs;
    // Starts every render at once; the results are collected below in picked order.
    for (auto* d : picked) jobs.push_back(std::async(std::launch::async, [d] { return render_sprite(*d); }));

    const int gap = 14, head = 22;
    struct Place {
        int x, y;
    };
    std::vector<Place> at;
    int x = gap, y = gap, row_h = 0, width = 0;
    for (auto* d : picked) {
        // A sprite takes the wider of its frames and its label. Three frames of 40 need 3 * 54 -
        // 14 = 148 pixels.
        int w = std::max(d->frames * (d->w + gap) - gap, stb_easy_font_width(const_cast<char*>(d->name)) * 2);
        // The second test keeps a sprite wider than the sheet on the row it would start, instead
        // of leaving an empty row above it.
        if (x + w + gap > max_width && x > gap) {
            x = gap;
            y += row_h + gap;
            row_h = 0;
        }
        at.push_back({x, y});
        x += w + gap * 2;
        width = std::max(width, x);
        // The row is as high as its tallest sprite plus the strip for the label.
        row_h = std::max(row_h, d->h + head);
    }
    int height = y + row_h + gap;
    // With nothing picked the sheet is still a valid picture, 64 by 28.
    Image sheet = asphalt(std::max(width, 64), height, 77, false);
    for (std::size_t i = 0; i < picked.size(); ++i) {
        const SpriteDef& d = *picked[i];
        // Waits for this sprite's render if it is still running.
        Frames fr = jobs[i].get();
        label(sheet, at[i].x, at[i].y, d.name, rgb(0xff9be0));
        for (int k = 0; k < d.frames; ++k) {
            int fx = at[i].x + k * (d.w + gap), fy = at[i].y + head;
            // Frame bounds, faintly, and the origin.
            for (int t = 0; t < d.w; ++t) {
                sheet.over(fx + t, fy - 1, rgb(0x000000), 0.35f);
                sheet.over(fx + t, fy + d.h, rgb(0x000000), 0.35f);
            }
            for (int t = 0; t < d.h; ++t) {
                sheet.over(fx - 1, fy + t, rgb(0x000000), 0.35f);
                sheet.over(fx + d.w, fy + t, rgb(0x000000), 0.35f);
            }
            // Overlays are reviewed on what they are drawn over in the game.
            if (const Frames* under = underlay(d.name)) sheet.draw((*under)[std::min<std::size_t>(k, under->size() - 1)], fx, fy);
            sheet.draw(fr[k], fx, fy);
            // The origin cross comes after the frame, so the sprite can't hide it.
            for (int t = -3; t <= 3; ++t) {
                sheet.over(fx + d.ox + t, fy + d.oy, rgb(0xff30a0), 0.8f);
                sheet.over(fx + d.ox, fy + d.oy + t, rgb(0xff30a0), 0.8f);
            }
        }
    }
    sheet.clamp();
    auto px = sheet.rgba8();
    bool ok = write_png(path.c_str(), sheet.width(), sheet.height(), px);
    if (!ok) std::fprintf(stderr, "assetgen: cannot write %s\n", path.c_str());
    return ok;
}

}  // namespace ag
