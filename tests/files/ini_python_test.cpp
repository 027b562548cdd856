// The progress file as another INI reader sees it: Python's configparser,
// in its strict mode, must read exactly what the store reads.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <sstream>

#include "platform/files/ini_file_store.h"
#include "progress_fixture.h"

namespace {

using namespace progress_fixture;
using plat::ini_file_store;
using values = std::map<key, std::string>;
using namespace std::string_literals;

bool have_python() { return std::system("python3 -c '' >/dev/null 2>&1") == 0; }

// Interpolation is off: with it on, configparser rejects a lone '%', which
// is plain text to the store.
constexpr const char* reader_script = R"(import configparser, sys
cp = configparser.ConfigParser(interpolation=None, strict=True)
with open(sys.argv[1], encoding='utf-8') as f:
    cp.read_file(f)
out = sys.stdout.buffer
for s in cp.sections():
    for k, v in cp.items(s):
        out.write(('%s\x1f%s\x1f%s\n' % (s, k, v)).encode('utf-8'))
)";

// What configparser reads from the file, or nullopt when it refuses it.
std::optional<values> python_reads(const scratch_dir& dir, const std::string& ini) {
    const std::string script = dir / "read.py";
    spit(script, reader_script);
    FILE* p = ::popen(("python3 '" + script + "' '" + ini + "' 2>&1").c_str(), "r");
    if (!p) return std::nullopt;
    std::string out;
    char buf[4096];
    for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, p)) > 0;) out.append(buf, n);
    if (::pclose(p) != 0) {
        ADD_FAILURE() << "configparser refused the file:\n" << out << "\n" << slurp(ini);
        return std::nullopt;
    }
    values v;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);) {
        auto a = line.find('\x1f'), b = line.find('\x1f', a + 1);
        v[{line.substr(0, a), line.substr(a + 1, b - a - 1)}] = line.substr(b + 1);
    }
    return v;
}

values store_reads(const std::string& path, const std::vector<key>& keys) {
    ini_file_store s(path);
    s.open();
    values v;
    for (const auto& k : keys)
        if (auto r = s.read(k.first, k.second)) v[k] = *r;
    return v;
}

TEST(IniFileStorePython, ConfigparserReadsTheSavedValues) {
    if (!have_python()) GTEST_SKIP() << "no python3";
    scratch_dir dir;
    const std::string path = dir / "marelle.ini";
    auto keys = game_keys();
    const std::vector<std::string> awkward = {
        "a ; b",        "x=y:z",           "#x [y] ;z", "50%",        "",
        " padded ",     "\xC2\xA0nbsp\xE3\x80\x80", "two\nlines", "cr\rlf\r\n", "fran\xC3\xA7" "ais",
        "\xFF\xFEjunk", "ends with \\",    "\"quoted\"",
    };
    {
        ini_file_store s(path);
        s.open();
        for (std::size_t i = 0; i < keys.size(); ++i) s.write(keys[i].first, keys[i].second, std::to_string(i * 37));
        s.write("langue", "langue", "fr");
        for (std::size_t i = 0; i < awkward.size(); ++i) {
            keys.emplace_back("extra section", "text " + std::to_string(i));
            s.write(keys.back().first, keys.back().second, awkward[i]);
        }
        ASSERT_TRUE(s.close());
    }
    const values ours = store_reads(path, keys);
    ASSERT_EQ(ours.size(), keys.size());
    EXPECT_EQ(python_reads(dir, path), ours);
}

// A messy file that the store accepted must come out of the next save in a
// form configparser's strict mode accepts: no repeated keys or sections, no
// keys outside a section, no key that configparser trims into another one.
TEST(IniFileStorePython, ConfigparserReadsAFileRewrittenFromAMessyOne) {
    if (!have_python()) GTEST_SKIP() << "no python3";
    scratch_dir dir;
    const std::string path = dir / "marelle.ini";
    spit(path, "\xEF\xBB\xBF" "loose=1\r\n[score]\r\nchild=1\r\nchild=2\r\n"
               "bad\0line\r\n[level]\r\n  challenge = 4 ; hand note\r\n"
               "[score]\r\nchallenge1=9\r\n\xC2\xA0" "challenge1=3\r\n[]\r\norphan=1\r\n"s);
    {
        ini_file_store s(path);
        s.open();
        s.write("langue", "langue", "en");
        ASSERT_TRUE(s.close());
    }
    const values expected = {{{"score", "child"}, "2"},
                             {{"score", "challenge1"}, "9"},
                             {{"level", "challenge"}, "4 ; hand note"},
                             {{"langue", "langue"}, "en"}};
    std::vector<key> keys;
    for (const auto& [k, v] : expected) keys.push_back(k);
    EXPECT_EQ(store_reads(path, keys), expected);
    EXPECT_EQ(python_reads(dir, path), expected);
}

}  // namespace
