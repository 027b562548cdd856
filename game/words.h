// The game's closed sets of words. Each enumerator stands for one word; the
// word itself is what is shown, stored or traced.
#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace marelle {

enum class mode_kind { normal, child, challenge };
enum class langue_kind { francais, anglais, chinois, rien };
enum class type_case_kind { case_, chemin, chemin_reverse, nuage, case_x2, bonbon, etoiles_1, etoiles_2 };
enum class erreur_kind { zero, relache_trop_tot, sortie_chemin };
enum class fade_kind { out, in };

std::string_view word(mode_kind m);
std::string_view word(langue_kind l);
std::string_view word(type_case_kind t);
std::string_view word(erreur_kind e);
std::string_view word(fade_kind f);

std::optional<mode_kind> parse_mode(std::string_view s);
std::optional<langue_kind> parse_langue(std::string_view s);

}  // namespace marelle
