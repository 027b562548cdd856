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
    if (it == seen_.end()) it = seen_.insert(seen_.end(), seen{screen, tags, {}});
    now_ = int(it - seen_.begin());
    out_.begin_frame(v);
}

void image_log::draw_quad(const eng::quad& q) {
    if (now_ >= 0 && q.texture >= 0) {
        auto& t = seen_[std::size_t(now_)].textures;
        if (std::size_t(q.texture) >= t.size()) t.resize(std::size_t(q.texture) + 1);
        t[std::size_t(q.texture)] = true;
    }
    out_.draw_quad(q);
}

namespace {

// What a tag may decide, as the game uses them: the language, which fonts a
// screen's texts need; the kind of run, which images the run's screen draws.
// Anything else a log alone cannot tell from a flow that happened not to
// open a window in some language or mode.
bool may_qualify(const std::string& slot, const std::string& screen, bool font) {
    if (slot == "language") return font;
    if (slot == "mode") return screen == "game";
    return false;
}

std::string qualified(const std::string& screen, const std::vector<std::pair<std::string, std::string>>& tags) {
    // A change keeps the tags that may decide what the screen it opens draws.
    std::string out = screen;
    for (const auto& t : tags)
        if (may_qualify(t.first, screen, false))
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
    std::set<std::string> lines;
    std::set<std::string> screens;
    for (const auto& s : seen_) screens.insert(s.screen);
    for (const auto& screen : screens) {
        std::vector<const seen*> all;
        for (const auto& s : seen_)
            if (s.screen == screen) all.push_back(&s);
        for (std::size_t t = 0; t < name_of.size(); ++t) {
            if (name_of[t].empty()) continue;
            std::vector<const seen*> drawn;
            for (const seen* s : all)
                if (t < s->textures.size() && s->textures[t]) drawn.push_back(s);
            if (drawn.empty()) continue;
            // Under the values of the tags that may decide it (the runs
            // gathered may each have seen one language, one kind of run).
            for (const seen* d : drawn) {
                std::string line = screen;
                for (const auto& tag : d->tags)
                    if (may_qualify(tag.first, screen, font[t])) line += ":" + tag.first + "=" + tag.second;
                lines.insert(line + " " + name_of[t]);
            }
        }
    }
    for (const auto& c : rt_.textures.direct_changes()) lines.insert("then " + c.from + " " + qualified(c.to, c.changed));
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    for (const auto& l : lines) out << l << '\n';
    return bool(out);
}

}  // namespace marelle::app
