/*
 * Keeps one settings object for the process, made on first use, and derives the store page and the
 * displayed partner site from its fields.
 */
#include "game/config.h"

namespace marelle {

config& game_config() {
    static config c;
    return c;
}

std::string config::store_page() const {
    if (!store_id.empty()) return "market://details?id=" + store_id;
    if (!home_page.empty()) return home_page;
    return std::string("appstream://") + app_id;
}

std::string config::partner_site_shown() const {
    std::string s = partner_site;
    for (const char* scheme : {"https://", "http://"})
        if (s.rfind(scheme, 0) == 0) s.erase(0, std::char_traits<char>::length(scheme));
    while (!s.empty() && s.back() == '/') s.pop_back();
    // Every trailing slash is gone by now; slashes alone leave an empty string.
    return s;
}

}  // namespace marelle
