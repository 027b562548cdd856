/*
 * Appends JSON text to a string, leaving what it already holds. The free functions write single
 * strings, numbers and field lists; json_writer builds nested structures on top of them. Its
 * comma() runs before each key, value and opening bracket and decides from first_, a stack with
 * one flag per open container, and after_key_ whether a comma is due. Nesting isn't checked, so
 * callers must pair each begin with its end.
 */
#include "engine/json.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace eng {

void json_escape(std::string& out, std::string_view s) {
    out += '"';
    // Runs of characters that need no escape go in whole.
    std::size_t plain = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        // Eight at a time while none of them is a control, a quote or a backslash.
        while (i + 8 <= s.size()) {
            std::uint64_t w;
            std::memcpy(&w, s.data() + i, 8);
            constexpr std::uint64_t ones = 0x0101010101010101ULL, highs = 0x8080808080808080ULL;
            // The xor below turns a matching byte into zero, which this test finds.
            auto has_zero = [](std::uint64_t v) { return (v - ones) & ~v & highs; };
            // Taking 0x20 from a smaller byte sets its top bit: 0x0A becomes 0xEA. Masking with ~w
            // leaves out bytes from 0x80 on, so UTF-8 passes unescaped. A borrow can mark a
            // neighbour too, but only beside a real hit.
            const std::uint64_t below_space = (w - ones * 0x20) & ~w & highs;
            if (below_space | has_zero(w ^ (ones * '"')) | has_zero(w ^ (ones * '\\'))) break;
            i += 8;
        }
        if (i >= s.size()) break;
        const auto c = static_cast<unsigned char>(s[i]);
        if (c >= 0x20 && c != '"' && c != '\\') continue;
        // The plain run before this character goes out first, then plain moves past it.
        out.append(s.data() + plain, i - plain);
        plain = i + 1;
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default: {
                char buf[8];
                std::snprintf(buf, sizeof buf, "\\u%04x", c);
                out += buf;
            }
        }
    }
    out.append(s.data() + plain, s.size() - plain);
    out += '"';
}

void json_number(std::string& out, double d) {
    // JSON has no NaN or infinity.
    if (!std::isfinite(d)) {
        out += "null";
        return;
    }
    // Below 1e15 the cast to long long is exact, so 3.0 is written as 3; larger whole numbers take
    // the %.10g form, 1e15 as 1e+15.
    if (d == std::floor(d) && std::fabs(d) < 1e15) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%lld", static_cast<long long>(d));
        out += buf;
        return;
    }
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.10g", d);
    out += buf;
}

void json_number_exact(std::string& out, double d) {
    char buf[32];
#if defined(__EMSCRIPTEN__)
    // The browser's C++ library has no to_chars for doubles: the fewest digits that read back the same.
    for (int digits = 1; digits <= 17; ++digits) {
        // 17 significant digits read back any finite double exactly, so the last try is good even
        // if no shorter one was.
        std::snprintf(buf, sizeof buf, "%.*g", digits, d);
        if (std::strtod(buf, nullptr) == d) break;
    }
    out += buf;
#else
    auto r = std::to_chars(buf, buf + sizeof buf, d);
    out.append(buf, r.ptr);
#endif
}

void json_integer(std::string& out, long long v) {
    char buf[24];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    out.append(buf, r.ptr);
}

void json_key(std::string& out, std::string_view k) {
    json_escape(out, k);
    out += ':';
}

void json_value(std::string& out, const jval& v) {
    if (auto* i = std::get_if<std::int64_t>(&v.v)) {
        out += std::to_string(*i);
    } else if (auto* d = std::get_if<double>(&v.v)) {
        json_number(out, *d);
    } else if (auto* s = std::get_if<std::string>(&v.v)) {
        json_escape(out, *s);
    } else {
        // The other three types are ruled out above, so the bool must be there.
        out += std::get<bool>(v.v) ? "true" : "false";
    }
}

// A bare list has no leading comma either; a caller adding it to fields already written puts one
// in between.
void json_fields(std::string& out, const jfields& f, bool bare) {
    if (!bare) out += '{';
    bool first = true;
    for (const auto& [k, v] : f) {
        if (!first) out += ',';
        first = false;
        json_escape(out, k);
        out += ':';
        json_value(out, v);
    }
    if (!bare) out += '}';
}

void json_writer::comma() {
    // The key has already written the comma for its pair, so the value after it writes none.
    if (after_key_) {
        after_key_ = false;
        return;
    }
    if (!first_.empty()) {
        if (!first_.back()) out_ += ',';
        first_.back() = false;
    }
}
json_writer& json_writer::begin_object() {
    comma();
    out_ += '{';
    // Pushed after comma(), which must mark the outer container; the other way round, the first
    // entry in here would get a comma.
    first_.push_back(true);
    return *this;
}
json_writer& json_writer::end_object() {
    out_ += '}';
    first_.pop_back();
    return *this;
}
json_writer& json_writer::begin_array() {
    comma();
    out_ += '[';
    first_.push_back(true);
    return *this;
}
json_writer& json_writer::end_array() {
    out_ += ']';
    first_.pop_back();
    return *this;
}
json_writer& json_writer::key(std::string_view k) {
    comma();
    json_key(out_, k);
    after_key_ = true;
    return *this;
}
json_writer& json_writer::value(const jval& v) {
    comma();
    json_value(out_, v);
    return *this;
}
// The text goes in unchecked and counts as one value, so it must be complete JSON.
json_writer& json_writer::raw(std::string_view json) {
    comma();
    out_ += json;
    return *this;
}

}  // namespace eng
