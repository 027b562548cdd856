// The progress file reader on any bytes: nothing it reads may crash it, and
// what it keeps, once saved, reads back the same and saves to the same bytes.
// And the save of a second copy of the game laid over those bytes: a key it
// wrote holds its value or, by the rising rule, a higher one already there;
// every other key stays as the file had it.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/store.h"
#include "engine/trace.h"
#include "platform/files/ini_document.h"
#include "platform/files/ini_file_store.h"

namespace {

// The lambda runs once per process, on the first call, so every later input reuses the same
// folder. The process id in the name keeps fuzzers running side by side from overwriting each
// other's file.
std::string folder() {
    static const std::string dir = [] {
        std::string base = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
        std::string d = base + "/marelle-fuzz-" + std::to_string(getpid());
        std::string cmd = "mkdir -p " + d;
        if (std::system(cmd.c_str()) != 0) std::abort();
        return d;
    }();
    return dir;
}

std::string slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

using key = std::pair<std::string, std::string>;

// The game's keys, and a few that fuzzed files are likely to hold.
const std::vector<key>& keys() {
    static const std::vector<key> k = [] {
        std::vector<key> v{{"langue", "langue"}, {"difficulte", "challenge"}, {"level", "challenge"},
                           {"score", "child"},   {"a", "b"},                  {"score", "x"}};
        // Sixty numbered keys join the six above, 66 pairs in all; score/challenge1 and
        // score/nbre_etoiles1 are the first two added.
        for (int i = 1; i <= 30; ++i) {
            v.emplace_back("score", "challenge" + std::to_string(i));
            v.emplace_back("score", "nbre_etoiles" + std::to_string(i));
        }
        return v;
    }();
    return k;
}

// Asks the store itself, in the order of keys(), so two results compare position by position. An
// absent key stays distinct from one holding an empty string.
std::vector<std::optional<std::string>> read_keys(plat::ini_file_store& s) {
    std::vector<std::optional<std::string>> out;
    for (const auto& [sec, k] : keys()) out.push_back(s.read(sec, k));
    return out;
}

void check(bool ok, const char* what) {
    if (!ok) {
        std::fprintf(stderr, "round trip broken: %s\n", what);
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string path = folder() + "/marelle.ini";
    {
        std::FILE* f = std::fopen(path.c_str(), "wb");
        if (!f) std::abort();
        std::fwrite(data, 1, size, f);
        std::fclose(f);
    }
    // What the game reads at start-up, through its facade.
    eng::trace tr;
    plat::ini_file_store first(path);
    eng::store st(tr);
    st.set_backend(&first);
    st.open();
    for (const auto& [sec, k] : keys()) {
        st.read_real(sec, k, 0);
        st.read_string(sec, k, "");
    }
    const auto read1 = read_keys(first);
    st.write_string("fuzz", "mark", "1");
    check(st.close(), "the first save");
    const std::string saved1 = slurp(path);

    plat::ini_file_store second(path);
    second.open();
    check(read_keys(second) == read1, "the saved file reads as the fuzzed one did");
    check(second.read("fuzz", "mark") == "1", "the written key reads back");
    second.write("fuzz", "mark", "1");
    check(second.close(), "the second save");
    check(slurp(path) == saved1, "a saved file saves to the same bytes");

    // Another copy's writes: the game's keys, values and rules taken from the bytes.
    const std::string text(reinterpret_cast<const char*>(data), size);
    const plat::ini_document before = plat::ini_document::parse(text);
    std::vector<plat::ini_change> changes;
    for (std::size_t i = 0; i < keys().size() && i < size; ++i) {
        const unsigned char b = data[size - 1 - i];
        if (b % 3 == 0) continue;
        changes.push_back({keys()[i].first, keys()[i].second, std::to_string(b / 3 % 5),
                           b % 3 == 1 ? eng::keep::highest : eng::keep::newest});
    }
    plat::ini_document merged = plat::ini_document::parse(text);
    plat::lay_over(merged, changes);
    const plat::ini_document again = plat::ini_document::parse(merged.serialise());
    for (const auto& [sec, k] : keys()) {
        const std::string* was = before.find(sec, k);
        const std::string* now = again.find(sec, k);
        const plat::ini_change* mine = nullptr;
        for (const auto& c : changes)
            if (c.section == sec && c.key == k) mine = &c;
        if (!mine) {
            check((was == nullptr) == (now == nullptr) && (!was || *was == *now), "a key nobody wrote stays");
            continue;
        }
        check(now != nullptr, "a written key is in the file");
        if (*now == mine->value) continue;
        // Only the rising rule keeps another value: the file's own, a higher number.
        check(mine->rule == eng::keep::highest && was && *was == *now && std::strtod(now->c_str(), nullptr) >
                  std::strtod(mine->value.c_str(), nullptr), "a lower value gave way to a written one");
    }
    return 0;
}
