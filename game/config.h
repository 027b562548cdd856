// Settings that are no part of the game's logic.
#pragma once
#include <string>

namespace marelle {

struct config {
    bool dev = false;  // the development controls exist only in a development start
    std::string interstitial_unit = "marelle-interstitial";
    std::string store_page = "https://play.google.com/store/apps/details?id=com.marelle.game";
    std::string partner_site = "https://example.org/";
};

config& game_config();

}  // namespace marelle
