/*
 * Converts between the game's enumerators and their fixed spellings. Each word overload returns a
 * view of a string literal, so the result stays valid for the whole run and needs no owner. The
 * parse functions keep no second list of spellings: they compare the input with what word returns.
 */
#include "game/words.h"

namespace marelle {

std::string_view word(mode_kind m) {
    switch (m) {
        case mode_kind::normal: return "normal";
        case mode_kind::child: return "child";
        case mode_kind::challenge: return "challenge";
    }
    // Reached only by a value that names no enumerator, such as one cast from an integer. The
    // switch has no default label, so a compiler can warn when a new enumerator lacks a case.
    return "challenge";
}

std::string_view word(langue_kind l) {
    switch (l) {
        case langue_kind::francais: return "francais";
        case langue_kind::anglais: return "anglais";
        case langue_kind::chinois: return "chinois";
        case langue_kind::rien: return "rien";
    }
    return "rien";
}

std::string_view word(type_case_kind t) {
    switch (t) {
        case type_case_kind::case_: return "case";
        case type_case_kind::chemin: return "chemin";
        case type_case_kind::chemin_reverse: return "chemin_reverse";
        case type_case_kind::nuage: return "nuage";
        case type_case_kind::case_x2: return "case_x2";
        case type_case_kind::bonbon: return "bonbon";
        case type_case_kind::etoiles_1: return "etoiles_1";
        case type_case_kind::etoiles_2: return "etoiles_2";
    }
    return "case";
}

std::string_view word(erreur_kind e) {
    switch (e) {
        case erreur_kind::zero: return "0";
        case erreur_kind::relache_trop_tot: return "relache_trop_tot";
        case erreur_kind::sortie_chemin: return "sortie_chemin";
    }
    return "0";
}

std::string_view word(fade_kind f) { return f == fade_kind::out ? "out" : "in"; }

std::optional<mode_kind> parse_mode(std::string_view s) {
    // The match is exact, so "Normal" or an empty view gives nullopt. A mode left out of this list
    // would print but not parse.
    for (auto m : {mode_kind::normal, mode_kind::child, mode_kind::challenge})
        if (word(m) == s) return m;
    return std::nullopt;
}

std::optional<langue_kind> parse_langue(std::string_view s) {
    // The text "rien" parses to a real value, while unknown text gives nullopt.
    for (auto l : {langue_kind::francais, langue_kind::anglais, langue_kind::chinois, langue_kind::rien})
        if (word(l) == s) return l;
    return std::nullopt;
}

}  // namespace marelle
