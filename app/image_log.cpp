#include "app/image_log.h"

#include <algorithm>
#include <fstream>
#include <set>

#include "engine/runtime.h"

namespace marelle::app {

void image_log::begin_frame(const eng::view& v) {
    const std::string& screen = rt_.screens.current();
    const auto& tags = rt_.textures.current_tags();
    auto it = std::find_if(seen_.begin(), seen_.end(), [&](const seen& s) {
        return s.screen == screen && s.tags == tags;
    });
    if (it == seen_.end()) it = seen_.insert(seen_.end(), seen{screen, tags, {}, {}});
    now_ = int(it - seen_.begin());
    frames_in_ = screen == last_screen_ ? frames_in_ + 1 : 0;
    last_screen_ = screen;
    out_.begin_frame(v);
}

void image_log::draw_quad(const eng::quad& q) {
    if (now_ >= 0 && q.texture >= 0) {
        auto mark = [&](std::vector<bool>& t) {
            if (std::size_t(q.texture) >= t.size()) t.resize(std::size_t(q.texture) + 1);
            t[std::size_t(q.texture)] = true;
        };
        mark(seen_[std::size_t(now_)].textures);
        if (rt_.textures.opened_at_once() && frames_in_ < early_frames) mark(seen_[std::size_t(now_)].early);
    }
    out_.draw_quad(q);
}

namespace {

using tag_list = std::vector<std::pair<std::string, std::string>>;

bool tagged(const tag_list& tags, const char* slot, const char* value) {
    return std::find(tags.begin(), tags.end(), std::pair<std::string, std::string>(slot, value)) != tags.end();
}

// What a tag may decide, as the game uses them: the language, which fonts a
// screen's texts need; the kind of run, which images the run's screen draws;
// in a level's run, the level (its boxes and scenery), of its first second
// too: the level map holds the first second of the levels it can open.
// Anything else a log alone cannot tell from a flow that happened not to
// open a window in some language or mode.
bool may_qualify(const std::string& slot, const std::string& screen, bool font, const tag_list& tags) {
    if (slot == "language") return font;
    if (slot == "mode") return screen == "game";
    if (slot == "level") return screen == "game" && !font && tagged(tags, "mode", "challenge");
    return false;
}

std::string qualified(const std::string& screen, const tag_list& tags) {
    // A change keeps the tags that may decide what the screen it opens draws
    // in its first second.
    std::string out = screen;
    for (const auto& t : tags)
        if (may_qualify(t.first, screen, false, tags))
            out += ":" + t.first + "=" + t.second;
    return out;
}

}  // namespace

bool image_log::write(const std::string& path) const {
    std::vector<std::string> name_of;
    std::vector<bool> font;
    auto name = [&](int texture, const std::string& n, bool is_font) {
        if (texture < 0) return;
        if (std::size_t(texture) >= name_of.size()) name_of.resize(std::size_t(texture) + 1), font.resize(name_of.size());
        name_of[std::size_t(texture)] = n;
        font[std::size_t(texture)] = is_font;
    };
    for (int i = 0; rt_.sprites.valid(i); ++i) name(rt_.sprites.get(i).texture, rt_.sprites.get(i).name, false);
    for (int i = 0; rt_.fonts.valid(i); ++i) name(rt_.fonts.get(i).texture, rt_.fonts.get(i).name, true);
    // Each image under the values of the tags that may decide it (the runs
    // gathered may each have seen one language, one kind of run).
    std::set<std::string> lines;
    for (const auto& s : seen_)
        for (const bool early : {false, true}) {
            const auto& marks = early ? s.early : s.textures;
            for (std::size_t t = 0; t < marks.size() && t < name_of.size(); ++t) {
                if (!marks[t] || name_of[t].empty()) continue;
                std::string line = (early ? "early " : "") + s.screen;
                for (const auto& tag : s.tags)
                    if (may_qualify(tag.first, s.screen, font[t], s.tags)) line += ":" + tag.first + "=" + tag.second;
                lines.insert(line + " " + name_of[t]);
            }
        }
    for (const auto& c : rt_.textures.direct_changes()) lines.insert("then " + c.from + " " + qualified(c.to, c.changed));
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    for (const auto& l : lines) out << l << '\n';
    return bool(out);
}

}  // namespace marelle::app
