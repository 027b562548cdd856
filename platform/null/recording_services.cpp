/*
 * Checks addresses by prefix and characters, and records accepted ones instead of opening them.
 */
#include "platform/null/recording_services.h"

namespace plat {

bool is_web_address(const std::string& a) {
    auto starts = [&](const char* p) { return a.rfind(p, 0) == 0; };
    if (!(starts("https://") || starts("http://") || starts("market://") || starts("appstream://"))) return false;
    // Unsigned, or UTF-8 bytes from 0x80 up could be negative and fail as <= 0x20.
    for (unsigned char c : a)
        if (c <= 0x20 || c == 0x7F || c == '"' || c == '\'' || c == '\\' || c == '`') return false;
    return true;
}

bool recording_services::open_url(const std::string& address) {
    if (!is_web_address(address)) return false;
    urls.push_back(address);
    return true;
}

}  // namespace plat
