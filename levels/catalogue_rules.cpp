/*
 * Checks the rows of blocks and tracks and returns a text line for each rule it finds broken.
 * check_row judges a row by itself; check_run calls it on the rows in turn, then has boxes_of give
 * the boxes a span of rows and a span of lanes, and compares these spans across rows. check_block
 * and check_track share check_run and add rules of their own about special letters. Rows are
 * indexed from 0 in playing order, lanes from 1.
 */
#include "levels/catalogue_rules.h"

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <set>
#include <string_view>

namespace marelle {

namespace {

constexpr std::string_view box_letters = "1234JKDEFGHIABNYZPQR";
constexpr std::string_view decor_letters = "abcdefghi";

bool is_box(char c) { return box_letters.find(c) != std::string_view::npos; }
bool is_decor(char c) { return decor_letters.find(c) != std::string_view::npos; }
bool in_alphabet(char c) { return c == '0' || c == 'U' || c == '9' || is_box(c) || is_decor(c); }

// Lanes count from 1, so lane 0 must not be asked for. A row shorter than the lane reads as '0',
// so rows may leave off their empty right end.
char lane_char(const std::string& row, int lane) {
    return lane <= static_cast<int>(row.size()) ? row[static_cast<std::size_t>(lane - 1)] : '0';
}

// The lanes a box may cover while it is played: a sideways box lies over its
// cells, two lanes apart; a path may lean two lanes to one side on its way up.
std::pair<int, int> footprint(char c, int lane) {
    // "E" in lane 1 gives lanes 1 to 5, and "H" in lane 5 the same. The span may leave the track,
    // as "A" in lane 2 gives 0 to 2; check_row reports such a lane.
    switch (c) {
        case 'A': case 'J': case 'G': return {lane - 2, lane};
        case 'B': case 'K': case 'D': return {lane, lane + 2};
        case 'E': return {lane, lane + 4};
        case 'F': return {lane, lane + 6};
        case 'H': return {lane - 4, lane};
        case 'I': return {lane - 6, lane};
        default: return {lane, lane};
    }
}

// Rows a vertical long box or path covers, its own included.
int height(char c) {
    switch (c) {
        case '2': return 2;
        case '3': case 'J': case 'K': return 3;
        case '4': case 'A': case 'B': return 4;
        // "R" lands here though it is played over two rows: boxes_of adds the other by starting it
        // a row early.
        default: return 1;
    }
}

bool is_path(char c) { return c == 'A' || c == 'B' || c == 'J' || c == 'K'; }

struct box {
    char letter;
    int lane;
    int row;          // origin row, from 0
    int first, last;  // rows during which it is played
    int lo, hi;       // lanes it may cover
    bool finger;      // needs a finger (the candy is never touched)
};

std::vector<box> boxes_of(const std::vector<std::string>& rows) {
    std::vector<box> out;
    for (int p = 0; p < static_cast<int>(rows.size()); ++p) {
        const std::string& r = rows[static_cast<std::size_t>(p)];
        if (is_continuation(r)) continue;
        for (int lane = 1; lane <= 7; ++lane) {
            char c = lane_char(r, lane);
            // The pair is written as one letter in lane 4 but pressed in lanes 3 and 5, so it
            // becomes two boxes for the gap and finger checks.
            if (c == 'Q' && lane == 4) {
                out.push_back({c, 3, p, p, p, 3, 3, true});
                out.push_back({c, 5, p, p, p, 5, 5, true});
                continue;
            }
            if (!is_box(c) && c != '9') continue;
            auto [lo, hi] = footprint(c, lane);
            // A reverse box starts in the row before its letter: written in row 5 it spans rows 4
            // to 5. In row 0 it would start at -1, which check_run reports.
            int first = c == 'R' ? p - 1 : p;
            out.push_back({c, lane, p, first, p + height(c) - 1, lo, hi, c != '9'});
        }
    }
    return out;
}

int continuation_after(const std::vector<std::string>& rows, int p) {
    int k = 0;
    const int n = static_cast<int>(rows.size());
    while (p + 1 + k < n && is_continuation(rows[static_cast<std::size_t>(p + 1 + k)])) ++k;
    return k;
}

int continuation_below(const std::vector<std::string>& rows, int p) {
    int k = 0;
    while (p - 1 - k >= 0 && is_continuation(rows[static_cast<std::size_t>(p - 1 - k)])) ++k;
    return k;
}

class report {
public:
    explicit report(std::string where) : where_(std::move(where)) {}
    void add(int row, const std::string& what) {
        lines_.push_back(where_ + " row " + std::to_string(row + 1) + ": " + what);
    }
    std::vector<std::string> take() { return std::move(lines_); }

private:
    std::string where_;
    std::vector<std::string> lines_;
};

std::string quoted(char c) { return std::string("\"") + c + "\""; }

std::string named(char c, int lane) { return quoted(c) + " in lane " + std::to_string(lane); }

void check_row(report& rep, int p, const std::string& r) {
    if (r.size() > 7) rep.add(p, "more than seven characters");
    for (std::size_t i = 0; i < r.size(); ++i) {
        if (!in_alphabet(r[i])) rep.add(p, "character " + quoted(r[i]) + " is not in the row alphabet");
        if (r[i] == 'U' && i != 0) rep.add(p, "\"U\" outside lane 1");
    }
    if (is_continuation(r)) {
        for (std::size_t i = 1; i < r.size(); ++i)
            if (is_box(r[i]) || r[i] == '9') rep.add(p, "a continuation row holds " + quoted(r[i]));
        // The step rules below would report a continuation row as a step without a box.
        return;
    }
    int n = counted_boxes(r);
    if (n == 0) rep.add(p, "a step without a counted box");
    if (n > 3) rep.add(p, "a step of " + std::to_string(n) + " boxes");

    std::set<char> kinds;
    bool candy = false;
    for (int lane = 1; lane <= 7; ++lane) {
        char c = lane_char(r, lane);
        if (c == '9') candy = true;
        if (!is_box(c)) continue;
        kinds.insert(c);
        std::string_view where;
        // The string lists the lanes a letter may stand in; a letter left to the default keeps it
        // empty and fits any lane. "D" in lane 2 looks for '2' in "1345", fails and is reported.
        switch (c) {
            case 'N': case 'P': case 'Q': where = "4"; break;
            case 'D': where = "1345"; break;
            case 'E': where = "13"; break;
            case 'F': where = "1"; break;
            case 'G': where = "3457"; break;
            case 'H': where = "57"; break;
            case 'I': where = "7"; break;
            case 'A': case 'J': where = "34567"; break;
            case 'B': case 'K': where = "12345"; break;
            default: break;
        }
        const bool misplaced = !where.empty() && where.find(static_cast<char>('0' + lane)) == std::string_view::npos;
        if (misplaced) rep.add(p, named(c, lane));
    }
    if (lane_char(r, 4) == 'Q' && (lane_char(r, 3) != '0' || lane_char(r, 5) != '0'))
        rep.add(p, "the lanes of the two-star pair are not empty");
    if (candy && kinds.empty()) rep.add(p, "the candy is the only box of its step");
    bool taps = kinds.count('Y') || kinds.count('Z');
    // Letters, not boxes, are compared: two "Y" make one kind and pass, "Y" with "Z" makes two and
    // is reported. The candy is not a kind, so it may stand beside them.
    if (taps && kinds.size() > 1) rep.add(p, "a multi-tap step holds other boxes");
}

// `sealed`: the rows are a block, and no box may reach past them.
void check_run(report& rep, const std::vector<std::string>& rows, bool sealed) {
    const int n = static_cast<int>(rows.size());
    for (int p = 0; p < n; ++p) {
        const std::string& r = rows[static_cast<std::size_t>(p)];
        check_row(rep, p, r);
        if (is_continuation(r)) continue;
        bool ab = r.find_first_of("AB") != std::string::npos;
        bool jk = r.find_first_of("JK") != std::string::npos;
        // Inside a block the counts are exact; on a track the next block may
        // open on continuation rows of its own, so only the covered ones count.
        int after = continuation_after(rows, p);
        // An "A" row before four continuation rows is wrong in a block and right on a track.
        auto wrong = [&](int want) { return sealed ? after != want : after < want; };
        const std::string followed = " followed by " + std::to_string(after) + " continuation rows";
        if (ab && wrong(3)) rep.add(p, "a row of four-row paths" + followed + ", not 3");
        // With both path heights in one row the four-row rule decides alone, as its count of 3
        // would break the exact 2 of the shorter paths.
        if (jk && !ab && wrong(2)) rep.add(p, "a row of three-row paths" + followed + ", not 2");
        if (r.find('R') != std::string::npos) {
            int below = continuation_below(rows, p);
            if (below < 1 || (sealed && below > 3))
                rep.add(p, "a reverse long box above " + std::to_string(below) + " continuation rows");
        }
    }

    const std::vector<box> all = boxes_of(rows);
    for (const box& b : all)
        if (b.first < 0 || b.last >= n)
            rep.add(b.row, named(b.letter, b.lane) + " reaches out of its " + (sealed ? "block" : "track"));

    for (std::size_t i = 0; i < all.size(); ++i) {
        for (std::size_t j = i + 1; j < all.size(); ++j) {
            const box& a = all[i];
            const box& b = all[j];
            // Both ends are included, so boxes of one row overlap too and the hand's width also
            // holds inside a step.
            if (a.last < b.first || b.last < a.first) continue;
            // Parallel "A" paths in lanes 3 and 5 cover 1 to 3 and 3 to 5, which touch, so the
            // span test below would report them; only their origins are compared.
            if (a.letter == b.letter && is_path(a.letter) && a.row == b.row) {
                if (std::abs(a.lane - b.lane) < 2) rep.add(a.row, "parallel paths less than two lanes apart");
                continue;
            }
            // The larger difference is the distance, whichever box is on the right; overlapping
            // spans give 0 or less. "D" in lane 1 covers 1 to 3: a plain box in lane 4 leaves 1
            // and is reported, one in lane 5 leaves 2 and passes.
            int gap = std::max(b.lo - a.hi, a.lo - b.hi);
            if (gap < 2)
                rep.add(b.row, named(b.letter, b.lane) + " is " + std::to_string(std::max(gap, 0)) + " lanes from " +
                                   named(a.letter, a.lane) + " of row " + std::to_string(a.row + 1) +
                                   ", less than a hand's width");
        }
    }

    for (int q = 0; q < n; ++q) {
        // Held boxes count in each row they span: two "4" from row 0 plus three boxes in row 2
        // make five there.
        int fingers = 0;
        for (const box& b : all)
            if (b.finger && b.first <= q && q <= b.last) ++fingers;
        if (fingers > 4) rep.add(q, std::to_string(fingers) + " fingers needed at once");
    }

    for (const box& b : all) {
        if (b.letter != '2' && b.letter != '3' && b.letter != '4' && b.letter != 'R') continue;
        // Finds the first step after the lift: a "3" in row 2 ends in row 4, so the search starts
        // at row 5 and goes past continuation rows. If it reaches n, no box matches.
        int q = b.last + 1;
        while (q < n && is_continuation(rows[static_cast<std::size_t>(q)])) ++q;
        for (const box& c : all)
            if (c.row == q && c.finger && c.lane == b.lane)
                rep.add(q, "pressed in lane " + std::to_string(b.lane) + " right after the " + quoted(b.letter) +
                               " of row " + std::to_string(b.row + 1) + " lifted there");
    }
}

}  // namespace

// An empty row is no continuation row, so it is judged as a step.
bool is_continuation(const std::string& row) { return !row.empty() && row[0] == 'U'; }

int counted_boxes(const std::string& row) {
    if (is_continuation(row)) return 0;
    int n = 0;
    for (std::size_t i = 0; i < row.size() && i < 7; ++i)
        if (is_box(row[i])) n += row[i] == 'Q' ? 2 : 1;
    return n;
}

std::vector<std::string> check_block(int number, const std::vector<std::string>& rows) {
    report rep("block " + std::to_string(number));
    check_run(rep, rows, true);
    for (int p = 0; p < static_cast<int>(rows.size()); ++p) {
        const std::string& r = rows[static_cast<std::size_t>(p)];
        if (r.find('N') != std::string::npos && number != 0) rep.add(p, "the cloud outside block 0");
        if (r.find('P') != std::string::npos && number != 240) rep.add(p, "the one-star box outside block 240");
        if (r.find('Q') != std::string::npos && number != 241) rep.add(p, "the two-star pair outside block 241");
    }
    return rep.take();
}

std::vector<std::string> check_catalogue(const bloc_table& table) {
    std::vector<std::string> out;
    for (const auto& [number, rows] : table) {
        // Empty rows and a block without rows also pass as bare. Decor does not, so a block of
        // decor alone is checked and reported for having no box.
        bool bare = std::all_of(rows.begin(), rows.end(), [](const std::string& r) {
            return std::all_of(r.begin(), r.end(), [](char c) { return c == '0'; });
        });
        if (bare) continue;
        auto lines = check_block(number, rows);
        out.insert(out.end(), lines.begin(), lines.end());
    }
    return out;
}

std::vector<std::string> check_track(const std::string& name, const std::vector<std::string>& rows) {
    report rep(name);
    check_run(rep, rows, false);
    const int n = static_cast<int>(rows.size());
    for (int p = 0; p < n; ++p) {
        const std::string& r = rows[static_cast<std::size_t>(p)];
        if (r.find('N') != std::string::npos && p != n - 1) rep.add(p, "the cloud before the end of the track");
        // check_run does not ask this of a "4" in a block, where further steps may be played
        // beside the held box.
        if (!is_continuation(r) && r.find('4') != std::string::npos && continuation_after(rows, p) < 3)
            rep.add(p, "a four-row long box not followed by its three continuation rows");
    }
    return rep.take();
}

}  // namespace marelle
