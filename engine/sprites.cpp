#include "engine/sprites.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include "engine/draw_backend.h"

namespace eng {

bool sprite::opaque(int frame, int px, int py) const {
    if (px < 0 || py < 0 || px >= width || py >= height) return false;
    if (mask.empty()) return true;
    frame = ((frame % frames) + frames) % frames;
    std::size_t row = (static_cast<std::size_t>(frame) * height + py) * stride;
    return (mask[row + px / 8] >> (7 - px % 8)) & 1;
}

// The largest image the game has is a few hundred pixels a side; these bounds
// keep a damaged manifest from asking for gigabytes.
constexpr int max_side = 8192, max_frames = 1024;
constexpr std::size_t max_mask_bytes = std::size_t(64) << 20;

static std::string read_mask(sprite& s, const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return "cannot read " + path;
    std::string magic;
    int w = 0, h = 0, n = 0;
    in >> magic >> w >> h >> n;
    in.get();
    if (!in || magic != "MASK" || w != s.width || h != s.height || n != s.frames)
        return "mask header does not match the manifest: " + path;
    s.stride = (w + 7) / 8;
    const std::size_t bytes = static_cast<std::size_t>(s.stride) * static_cast<std::size_t>(h) * static_cast<std::size_t>(n);
    if (bytes > max_mask_bytes) return "mask too large: " + path;
    // Only what the file holds is read: its size is known before anything is kept.
    const auto here = in.tellg();
    in.seekg(0, std::ios::end);
    const auto end = in.tellg();
    in.seekg(here);
    if (here < 0 || end < here || static_cast<std::size_t>(end - here) < bytes) return "mask is truncated: " + path;
    s.mask.resize(bytes);
    in.read(reinterpret_cast<char*>(s.mask.data()), static_cast<std::streamsize>(s.mask.size()));
    if (in.gcount() != static_cast<std::streamsize>(s.mask.size())) return "mask is truncated: " + path;
    // The bounds the asset tool wrote after the bits; without them (or with
    // any that do not fit the image) the loader finds them itself.
    std::string word;
    if (!(in >> word) || word != "BOUNDS") return {};
    std::vector<sprite::bounds> bounds(static_cast<std::size_t>(n));
    for (auto& b : bounds) {
        if (!(in >> b.left >> b.top >> b.right >> b.bottom)) return {};
        const bool empty = b.left == 0 && b.top == 0 && b.right == -1 && b.bottom == -1;
        if (!empty && (b.left < 0 || b.top < 0 || b.left > b.right || b.top > b.bottom || b.right >= w || b.bottom >= h))
            return {};
    }
    s.frame_bounds = std::move(bounds);
    return {};
}

void compute_bounds(sprite& s) {
    s.frame_bounds.assign(static_cast<std::size_t>(s.frames), {});
    for (int f = 0; f < s.frames; ++f) {
        sprite::bounds b{s.width, s.height, -1, -1};
        for (int y = 0; y < s.height; ++y)
            for (int x = 0; x < s.width; ++x)
                if (s.opaque(f, x, y)) {
                    b.left = std::min(b.left, x);
                    b.top = std::min(b.top, y);
                    b.right = std::max(b.right, x);
                    b.bottom = std::max(b.bottom, y);
                }
        if (b.right < 0) b = {0, 0, -1, -1};
        s.frame_bounds[static_cast<std::size_t>(f)] = b;
    }
}

std::string sprite_registry::load(const std::string& asset_dir, draw_backend* textures) {
    const std::string manifest = asset_dir + "/sprites.txt";
    std::ifstream in(manifest);
    if (!in) return "cannot read the sprite manifest " + manifest;
    std::string line;
    int lineno = 0;
    std::vector<sprite> read;
    while (std::getline(in, line)) {
        ++lineno;
        if (line.empty() || line[0] == '#') continue;
        std::istringstream ls(line);
        sprite s;
        std::string coll;
        if (!(ls >> s.name >> s.frames >> s.width >> s.height >> s.origin_x >> s.origin_y >> coll) ||
            s.frames < 1 || s.width < 1 || s.height < 1 || s.frames > max_frames || s.width > max_side ||
            s.height > max_side || !std::isfinite(s.origin_x) || !std::isfinite(s.origin_y))
            return manifest + ":" + std::to_string(lineno) + ": malformed sprite line";
        s.collision = coll == "precise" ? collision_kind::precise : collision_kind::bbox;
        if (auto err = read_mask(s, asset_dir + "/sprites/" + s.name + ".mask"); !err.empty()) return err;
        if (s.frame_bounds.empty()) compute_bounds(s);
        read.push_back(std::move(s));
    }
    // The images a batch at a time: decoded together, then handed over in
    // manifest order, with a batch's worth of pixels held at most.
    constexpr std::size_t batch = 24;
    for (std::size_t first = 0; textures && first < read.size(); first += batch) {
        std::vector<std::string> paths;
        for (std::size_t i = first; i < std::min(read.size(), first + batch); ++i)
            paths.push_back(asset_dir + "/sprites/" + read[i].name + ".png");
        textures->prefetch_textures(paths);
        for (std::size_t i = first; i < std::min(read.size(), first + batch); ++i)
        {
            read[i].texture = textures->load_texture(paths[i - first]);
            if (read[i].texture < 0) return "cannot read the image " + paths[i - first];
        }
    }
    for (auto& s : read) add(std::move(s));
    return {};
}

std::uint64_t sprite_registry::next_stamp() {
    static std::uint64_t next = 0;
    return ++next;
}

int sprite_registry::add(sprite s) {
    stamp_ = next_stamp();
    if (s.frame_bounds.empty()) compute_bounds(s);
    return sprites_.add(std::move(s));
}

int sprite_registry::id(const std::string& name) {
    int i = find(name);
    if (i >= 0) return i;
    missing_.push_back(name);
    sprite s;
    s.name = name;
    s.stride = 1;
    s.mask.assign(1, 0);
    return add(std::move(s));
}

bool sprite_registry::hit(int id, const placement& p, double px, double py, bool force_bbox) const {
    if (!valid(id)) return false;
    const sprite& s = get(id);
    if (p.xscale == 0 || p.yscale == 0) return false;
    // Undo the placement: translate, turn back (angles are counter-clockwise
    // on a y-down screen), unscale, then move to image pixels.
    double dx = px - p.x, dy = py - p.y;
    double lx = dx, ly = dy;  // unturned: what a turn by 0 gives
    if (p.angle != 0) {
        double a = p.angle * M_PI / 180.0;
        double c = std::cos(a), sn = std::sin(a);
        lx = dx * c - dy * sn;
        ly = dx * sn + dy * c;
    }
    double ix = lx / p.xscale + s.origin_x;
    double iy = ly / p.yscale + s.origin_y;
    const int frame = s.frame_at(p.frame);
    if (force_bbox || s.collision == collision_kind::bbox) {
        const auto& b = s.frame_bounds[static_cast<std::size_t>(frame)];
        return ix >= b.left && ix < b.right + 1 && iy >= b.top && iy < b.bottom + 1;
    }
    // Far outside the image (or not a number) is no hit, and never reaches
    // the conversion to whole pixels.
    if (!(ix >= 0 && ix < s.width && iy >= 0 && iy < s.height)) return false;
    return s.opaque(frame, static_cast<int>(ix), static_cast<int>(iy));
}

}  // namespace eng
