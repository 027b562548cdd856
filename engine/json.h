// A tiny JSON writer for traces and the interactive state line; the engine
// depends on nothing beyond the standard library, so it writes its own.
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
void json_number(std::string& out, double d);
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
