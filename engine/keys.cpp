/*
 * Tracks the keyboard as bit sets indexed by key code: the keys held now, and those that went down
 * or up since end_frame last cleared the marks. Changes come one key at a time through press and
 * release, or as a whole through set_exact and release_all, and a call that alters nothing leaves
 * no mark and is not counted. The name functions share one short list, scanned to find a code and
 * spread into a table to find a name.
 */
#include "engine/keys.h"

#include <array>
#include <cctype>

namespace eng {

namespace {

struct named_key {
    int code;
    const char* name;
};

// SDL's scancode names for the keys of a main keyboard block.
constexpr named_key named_keys[] = {
    {4, "A"}, {5, "B"}, {6, "C"}, {7, "D"}, {8, "E"}, {9, "F"}, {10, "G"}, {11, "H"}, {12, "I"},
    {13, "J"}, {14, "K"}, {15, "L"}, {16, "M"}, {17, "N"}, {18, "O"}, {19, "P"}, {20, "Q"}, {21, "R"},
    {22, "S"}, {23, "T"}, {24, "U"}, {25, "V"}, {26, "W"}, {27, "X"}, {28, "Y"}, {29, "Z"},
    {30, "1"}, {31, "2"}, {32, "3"}, {33, "4"}, {34, "5"}, {35, "6"}, {36, "7"}, {37, "8"}, {38, "9"},
    {39, "0"}, {40, "Return"}, {41, "Escape"}, {42, "Backspace"}, {43, "Tab"}, {44, "Space"},
    {45, "-"}, {46, "="}, {47, "["}, {48, "]"}, {49, "\\"}, {51, ";"}, {52, "'"}, {53, "`"},
    {54, ","}, {55, "."}, {56, "/"}, {57, "CapsLock"},
    {58, "F1"}, {59, "F2"}, {60, "F3"}, {61, "F4"}, {62, "F5"}, {63, "F6"}, {64, "F7"}, {65, "F8"},
    {66, "F9"}, {67, "F10"}, {68, "F11"}, {69, "F12"},
    {73, "Insert"}, {74, "Home"}, {75, "PageUp"}, {76, "Delete"}, {77, "End"}, {78, "PageDown"},
    {79, "Right"}, {80, "Left"}, {81, "Down"}, {82, "Up"},
    {224, "Left Ctrl"}, {225, "Left Shift"}, {226, "Left Alt"}, {228, "Right Ctrl"}, {229, "Right Shift"},
    {230, "Right Alt"},
};

// Built once, on the first call. Codes missing from the list, such as 50, stay null, which
// key_name turns into an empty name.
const std::array<const char*, key::max_code + 1>& name_table() {
    static const auto table = [] {
        std::array<const char*, key::max_code + 1> t{};
        for (const auto& k : named_keys) t[static_cast<std::size_t>(k.code)] = k.name;
        return t;
    }();
    return table;
}

bool same_name(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

}  // namespace

std::string_view key_name(int code) {
    if (code <= 0 || code > key::max_code) return {};
    const char* n = name_table()[static_cast<std::size_t>(code)];
    return n ? std::string_view(n) : std::string_view();
}

std::optional<int> key_from_name(std::string_view name) {
    for (const auto& k : named_keys)
        if (same_name(name, k.name)) return k.code;
    return std::nullopt;
}

void keys::press(int code) {
    if (!valid(code)) return;
    const auto c = static_cast<std::size_t>(code);
    // A key the system repeats while held is not pressed again.
    if (held_[c]) return;
    held_[c] = true;
    // The mark outlives a release within the same frame, so a quick tap reads as both pressed and
    // released until end_frame.
    pressed_[c] = true;
    used_ = true;
    ++changes_;
}

void keys::release(int code) {
    if (!valid(code)) return;
    const auto c = static_cast<std::size_t>(code);
    // A key-up for a key not held, say one arriving after release_all, leaves no second released
    // mark.
    if (!held_[c]) return;
    held_[c] = false;
    released_[c] = true;
    ++changes_;
}

void keys::set_exact(const std::vector<int>& codes) {
    std::bitset<key::max_code + 1> want;
    for (int c : codes)
        if (valid(c)) want[static_cast<std::size_t>(c)] = true;
    if (want == held_) return;
    // Both differences are taken before held_ is overwritten. With 4 and 5 held and 5 and 6
    // wanted, 6 is marked pressed, 4 released, and 5 gets no mark; the whole swap counts as one
    // change.
    pressed_ |= want & ~held_;
    used_ = used_ || (want & ~held_).any();
    released_ |= held_ & ~want;
    held_ = want;
    ++changes_;
}

void keys::release_all() {
    if (held_.none()) return;
    ++changes_;
    // The keys are marked released, not just dropped, so whoever waits for a key to come up still
    // sees it.
    released_ |= held_;
    held_.reset();
}

void keys::end_frame() {
    pressed_.reset();
    released_.reset();
}

std::vector<int> keys::held_list() const {
    std::vector<int> out;
    for (int c = 1; c <= key::max_code; ++c)
        if (held_[static_cast<std::size_t>(c)]) out.push_back(c);
    return out;
}

std::string keys::label(int code) const {
    if (layout_label) {
        std::string l = layout_label(code);
        if (!l.empty()) return l;
    }
    return std::string(key_name(code));
}

}  // namespace eng
