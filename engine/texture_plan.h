// Which textures the draw backend holds: the images of the screen that is
// open, of the screen a transition leads to (decoded while it covers the
// old one), and of the screens this one opens at once, with no transition
// to decode behind (the level map opens a run the frame a level is chosen).
// Of a screen opened at once, what its first second draws is held ahead
// (the rest is decoded while it plays). Everything else is released. Which
// images a screen draws is a table made
// by playing every screen (tools/screen_images.py writes
// assets/screen_images.txt, copied into the asset folder). A line may hold
// under tags only, slot=value pairs the game sets (the language: the Chinese
// font only in Chinese; the kind of run: a child's run draws a fraction of
// what a level does; the level: a level's run holds its own scenery).
#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace eng {

class font_registry;
class renderer;
class sprite_registry;

class texture_plan {
public:
    using tags = std::vector<std::pair<std::string, std::string>>;  // slot, value

    // Tells the renderer's backend of the moment what to hold.
    explicit texture_plan(const renderer& draw) : draw_(&draw) {}

    // Reads the table, every name turned into its texture once. No file: no
    // plan (every texture stays as loaded). An unknown image in the table,
    // or a line not in its form, is an error (text returned; empty: read).
    std::string load(const std::string& path, const sprite_registry& sprites, const font_registry& fonts);
    bool active() const { return active_; }

    // A tag's value from now on (the table's lines under it count).
    void set_tag(const std::string& slot, const std::string& value);
    const tags& current_tags() const { return tags_; }
    // The values a slot may take on a screen opened at once: of the `then`
    // lines that set it, only those with one of these values hold (the level
    // map holds the first second of the levels it can open, not of every
    // level). Never set: any value holds.
    void set_choices(const std::string& slot, const std::vector<std::string>& values);
    // This screen comes next: its images are decoded while the frames before
    // it play (a transition's, or a window's that opens it at once). Covered:
    // a transition's strokes cover the screen left, which draws less and
    // less of itself, so that what only it holds may go once undrawn.
    void coming(const std::string& screen, bool covered = false);
    // The screen is open: the old one's images go, the new one's stay.
    void opened(const std::string& screen);

    // The textures held now, by id (sorted); of them, while a transition
    // covers the screen left, those only it draws (the backend may let them
    // go once they are no longer drawn).
    const std::vector<int>& held() const { return held_; }
    const std::vector<int>& leaving() const { return leaving_; }
    // The textures the screen needs under the tags now set (its own lines,
    // and the early ones of the screens it opens at once), sorted.
    std::vector<int> needs(const std::string& screen) const;
    // Whether the open screen came with no transition before it.
    bool opened_at_once() const { return at_once_; }

    // Screens seen opening with no transition leading to them, and the tags
    // set as they opened: what the table's `then` lines record.
    struct change {
        std::string from, to;
        tags changed;
        bool operator==(const change& o) const { return from == o.from && to == o.to && changed == o.changed; }
    };
    const std::vector<change>& direct_changes() const { return direct_; }

private:
    // The table's screens, slots and values by number, so that opening a
    // screen compares numbers, not names.
    // The table's lines of one screen under the same tags, together.
    struct group {
        int screen = -1;
        bool early = false;                     // drawn in the first second of a screen opened at once
        std::vector<std::pair<int, int>> only;  // slot, value; empty: under any tags
        std::vector<int> textures;
    };
    struct then_line {
        int from = -1, to = -1;
        std::vector<std::pair<int, int>> changed;
    };
    // By slot number: the number of the value set now (-1: none, or one no
    // line names).
    using values = std::vector<int>;
    int number_of(const std::string& name) const;  // -1: named nowhere in the table
    int numbered(const std::string& name);         // numbered if new
    // The screen's lines under the values; early: those of its first second
    // (all of them when the table has none).
    void own(int screen, const values& set, bool early, std::vector<int>& out) const;
    // Whether the change can happen under the choices set.
    bool possible(const then_line& t) const;
    std::vector<int> needs(int screen) const;
    void apply();

    const renderer* draw_;
    bool active_ = false, at_once_ = false, covered_ = false;
    std::vector<std::string> names_;
    std::vector<group> groups_;
    std::vector<then_line> then_;  // from the table
    std::vector<change> direct_;   // seen
    tags tags_;
    values values_;
    std::vector<std::pair<int, std::vector<int>>> choices_;  // slot, its values (sorted)
    std::string open_, coming_;
    std::vector<int> held_, leaving_;
};

}  // namespace eng
