// Settings that are no part of the game's logic.
#pragma once
#include <string>

namespace marelle {

// The game's version, written into every replay. Raise it whenever a rule of
// play changes, so that an old replay that no longer ends as it did says why.
inline constexpr const char* game_version = "0.1.0";

struct config {
    bool dev = false;  // the development controls exist only in a development start
    std::string interstitial_unit = "marelle-interstitial";
    // The game's store page, opened by every rating control: the store's
    // scheme followed by the game's store application identifier.
    std::string store_page = "market://details?id=com.marelle.game";
    // The partner's mobile site, as opened from its link and as written under it.
    std::string partner_site = "https://m.example.org/";
    std::string partner_site_shown = "m.example.org";
};

config& game_config();

}  // namespace marelle
