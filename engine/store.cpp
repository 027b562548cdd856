#include "engine/store.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "engine/trace.h"

namespace eng {

void store::open() {
    if (be_) be_->open();
}

std::string store::read_string(const std::string& section, const std::string& key, const std::string& def) {
    if (!be_) return def;
    auto v = be_->read(section, key);
    return v ? *v : def;
}

double store::read_real(const std::string& section, const std::string& key, double def) {
    if (!be_) return def;
    auto v = be_->read(section, key);
    if (!v) return def;
    const char* s = v->c_str();
    char* end = nullptr;
    errno = 0;
    double d = std::strtod(s, &end);
    if (end == s || errno == ERANGE || !std::isfinite(d)) return def;
    while (*end == ' ' || *end == '\t') ++end;
    if (*end != '\0') return def;
    return d;
}

void store::write_string(const std::string& section, const std::string& key, const std::string& value) {
    if (tr_.wanted()) tr_.emit("ini_write", {{"section", section}, {"key", key}, {"value", value}});
    if (be_) be_->write(section, key, value);
}

std::string store::format_number(double v) {
    if (std::isfinite(v) && v == std::floor(v) && std::fabs(v) < 1e15) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%lld", static_cast<long long>(v));
        return buf;
    }
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.10g", v);
    return buf;
}

void store::write_real(const std::string& section, const std::string& key, double value) {
    write_string(section, key, format_number(value));
}

bool store::close() { return be_ ? be_->close() : true; }

}  // namespace eng
