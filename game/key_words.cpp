/*
 * Turns a platform's key label into the player's words. A language other than French or Chinese
 * gets the label back unchanged; otherwise a keypad prefix is translated apart and the rest is
 * looked up in one table. A label the table lacks passes through as it came, so letters and
 * figures need no row.
 */
#include "game/key_words.h"

#include <array>

#include "engine/runtime.h"

namespace marelle {

namespace {

// The platform's names of the keys that may play a lane and have a name,
// with their French and Chinese words (English: the name itself).
struct named_key {
    std::string_view name, francais, chinois;
};

constexpr std::array<named_key, 18> named_keys = {{
    {"Space", "Espace", "空格"},
    {"Backspace", "Retour arrière", "退格"},
    {"Delete", "Suppr", "删除"},
    {"Insert", "Inser", "插入"},
    {"Home", "Début", "Home"},
    {"End", "Fin", "End"},
    {"PageUp", "Page préc.", "PageUp"},
    {"PageDown", "Page suiv.", "PageDown"},
    {"CapsLock", "Verr. maj", "大写锁定"},
    {"Left Shift", "Maj gauche", "左 Shift"},
    {"Right Shift", "Maj droite", "右 Shift"},
    {"Left Ctrl", "Ctrl gauche", "左 Ctrl"},
    {"Right Ctrl", "Ctrl droite", "右 Ctrl"},
    {"Left Alt", "Alt", "左 Alt"},
    {"Right Alt", "Alt Gr", "右 Alt"},
    {"Enter", "Entrée", "回车"},
    {"Return", "Entrée", "回车"},
    {"Numlock", "Verr. num", "NumLock"},
}};

// The keypad's keys are named "Keypad 1", "Keypad Enter"...
constexpr std::string_view keypad = "Keypad ";

// Anything but French takes the Chinese column, so the caller must already have turned the other
// languages away.
std::string in_langue(std::string_view label, langue_kind l) {
    for (const named_key& k : named_keys)
        if (k.name == label) return std::string(l == langue_kind::francais ? k.francais : k.chinois);
    return std::string(label);
}

}  // namespace

std::string key_words(std::string_view label, langue_kind l) {
    if (l != langue_kind::francais && l != langue_kind::chinois) return std::string(label);
    // substr stops at the label's end, so a label shorter than the prefix just fails to match. In
    // French "Keypad Enter" leaves "Enter" and gives "Pavé Entrée"; "Keypad 1" leaves "1", which
    // has no row, and gives "Pavé 1".
    if (label.substr(0, keypad.size()) == keypad) {
        const std::string rest = in_langue(label.substr(keypad.size()), l);
        return (l == langue_kind::francais ? "Pavé " : "小键盘 ") + rest;
    }
    return in_langue(label, l);
}

// The views point at literals, so they stay valid after the vector is gone.
std::vector<std::string_view> named_key_labels() {
    std::vector<std::string_view> out;
    for (const named_key& k : named_keys) out.push_back(k.name);
    return out;
}

std::string key_words(int code, langue_kind l) { return key_words(eng::rt().keys.label(code), l); }

}  // namespace marelle
