// Settings that are no part of the game's logic.
#pragma once
#include <string>

#include "game/build_settings.h"

namespace marelle {

// The game's version (the project's, in CMakeLists.txt), written into every
// replay and shown by --version and on the options window. Raise it whenever
// a rule of play changes, so that an old replay that no longer ends as it did
// says why.
inline constexpr const char* game_version = MARELLE_VERSION;

// The game's identifier on a desktop (its .desktop entry, its AppStream
// metainfo, its page in the desktop's software centre).
inline constexpr const char* app_id = "org.marelle.Marelle";

struct config {
    bool dev = false;  // the development controls exist only in a development start
    std::string interstitial_unit = "marelle-interstitial";
    // The game's store application identifier; empty when the build has no store page.
    std::string store_id = MARELLE_STORE_ID;
    // The game's own web page. Empty: the page in a browser build (its own
    // address, set at start-up), the software centre's page of the installed
    // game on a desktop.
    std::string home_page = MARELLE_HOME_PAGE;
    // The partner's site, as opened from its link; empty: the build has no
    // partner, and the options window shows no link.
    std::string partner_site = MARELLE_PARTNER_SITE;

    // What every rating control opens: the store page when the game has one,
    // else the game's own page.
    std::string store_page() const;
    // The partner's address as written under its link (no scheme, no final slash).
    std::string partner_site_shown() const;
};

config& game_config();

}  // namespace marelle
