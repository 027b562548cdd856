// The game's one JSON writer: traces, the interactive state line, replays
// and the figures of --stats. The engine depends on nothing beyond the
// standard library, so it writes its own (nlohmann_json only reads, in app/).
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace eng {

struct jval {
    std::variant<std::int64_t, double, std::string, bool> v;
    jval(int x) : v(std::int64_t(x)) {}
    jval(long x) : v(std::int64_t(x)) {}
    jval(long long x) : v(std::int64_t(x)) {}
    jval(unsigned x) : v(std::int64_t(x)) {}
    jval(unsigned long x) : v(std::int64_t(x)) {}
    jval(double x) : v(x) {}
    jval(bool x) : v(x) {}
    jval(const char* s) : v(std::string(s)) {}
    jval(std::string s) : v(std::move(s)) {}
    jval(std::string_view s) : v(std::string(s)) {}
};
using jfields = std::vector<std::pair<std::string, jval>>;

void json_escape(std::string& out, std::string_view s);
// Whole numbers as integers, others with 10 significant digits (traces).
void json_number(std::string& out, double d);
// The shortest form that reads back as the very same double (replays keep
// positions exactly).
void json_number_exact(std::string& out, double d);
void json_integer(std::string& out, long long v);
// "k": for a key.
void json_key(std::string& out, std::string_view k);
void json_value(std::string& out, const jval& v);
// {"k":v,...} appended to out, without the braces when bare is true.
void json_fields(std::string& out, const jfields& f, bool bare = false);

// Incremental object writer for larger structures.
class json_writer {
public:
    json_writer& begin_object();
    json_writer& end_object();
    json_writer& begin_array();
    json_writer& end_array();
    json_writer& key(std::string_view k);
    json_writer& value(const jval& v);
    json_writer& raw(std::string_view json);
    json_writer& field(std::string_view k, const jval& v) { return key(k).value(v); }
    const std::string& str() const { return out_; }

private:
    void comma();
    std::string out_;
    std::vector<bool> first_;
    bool after_key_ = false;
};

}  // namespace eng
