// The folders' layers: every #include of the source tree is read and the
// arrow it draws from one folder to another is looked up in the table below,
// the one place the allowed arrows are written (docs/ARCHITECTURE.md draws it).
// A new include that reaches up, or closes a cycle, fails here with its file
// and line. The build sees the same layers (each folder's target has only the
// include roots of what it links), so such an include rarely even compiles.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// What each folder may include besides itself. Bottom up: engine, game,
// levels, effects, boxes, run, screens; beside the game, platform (on the
// engine alone) and app (the wiring, which sees everything); tools/assetgen
// reads the map's layout constants. "libs:platform" stands for the libraries
// only the platform may use (SDL, OpenAL, X11, SimpleIni, stb's image code,
// the browser's), "libs:app" for the JSON reader.
const std::map<std::string, std::set<std::string>>& allowed() {
    static const std::map<std::string, std::set<std::string>> table = {
        {"engine", {}},
        {"game", {"engine"}},
        {"levels", {"game", "engine"}},
        {"effects", {"game", "engine"}},
        {"boxes", {"effects", "game", "engine"}},
        {"run", {"boxes", "levels", "effects", "game", "engine"}},
        {"screens", {"run", "boxes", "levels", "effects", "game", "engine"}},
        {"platform", {"engine", "libs:platform"}},
        {"app", {"screens", "run", "boxes", "levels", "effects", "game", "engine", "platform", "libs:platform",
                 "libs:app"}},
        {"tools", {"screens", "libs:tools"}},
    };
    return table;
}

// The outside libraries by the start of their header's name. Any other
// angle-bracket include is the standard library's or the system's, open to all.
std::string library_of(const std::string& header) {
    static const std::vector<std::pair<std::string, std::string>> prefixes = {
        {"SDL", "libs:platform"},        {"AL/", "libs:platform"},       {"X11/", "libs:platform"},
        {"SimpleIni", "libs:platform"},  {"stb/", "libs:platform"},      {"emscripten", "libs:platform"},
        {"nlohmann/", "libs:app"},       {"stb_", "libs:tools"},
    };
    for (const auto& [prefix, lib] : prefixes)
        if (header.rfind(prefix, 0) == 0) return lib;
    return "";
}

struct arrow {
    std::string from, to;  // folders
    std::string where;     // file:line
    std::string header;
};

// Every include of the folders of the table below root, as folder arrows
// (includes within one folder left out).
std::vector<arrow> read_arrows(const fs::path& root) {
    static const std::regex include_line(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
    std::vector<arrow> arrows;
    for (const auto& [folder, _] : allowed()) {
        if (!fs::is_directory(root / folder)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
            const auto ext = entry.path().extension();
            if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp" && ext != ".c")) continue;
            std::ifstream in(entry.path());
            std::string line;
            for (int n = 1; std::getline(in, line); ++n) {
                std::smatch m;
                if (!std::regex_search(line, m, include_line)) continue;
                const std::string header = m[2];
                std::string to;
                if (m[1] == "<") {
                    to = library_of(header);
                } else {
                    // As the compiler looks: beside the including file first,
                    // then from the top of the tree.
                    fs::path found = (entry.path().parent_path() / header).lexically_normal();
                    if (!fs::exists(found)) found = (root / header).lexically_normal();
                    const auto rel = found.lexically_relative(root);
                    to = rel.empty() || *rel.begin() == ".." ? "" : rel.begin()->string();
                }
                if (to.empty() || to == folder) continue;
                const auto rel_file = entry.path().lexically_relative(root).string();
                arrows.push_back({folder, to, rel_file + ":" + std::to_string(n), header});
            }
        }
    }
    return arrows;
}

std::vector<std::string> breaches(const std::vector<arrow>& arrows) {
    std::vector<std::string> out;
    for (const auto& a : arrows) {
        const auto& ok = allowed().at(a.from);
        if (!ok.count(a.to)) out.push_back(a.where + " includes \"" + a.header + "\": " + a.from + " may not reach " + a.to);
    }
    return out;
}

// A cycle among the folders of the table, if the arrows make one: the
// folders on it in order, empty if none.
std::vector<std::string> cycle_in(const std::map<std::string, std::set<std::string>>& graph) {
    std::map<std::string, int> state;  // 0 unseen, 1 on the path, 2 done
    std::vector<std::string> path, found;
    std::function<bool(const std::string&)> visit = [&](const std::string& f) {
        state[f] = 1;
        path.push_back(f);
        auto it = graph.find(f);
        if (it != graph.end())
            for (const auto& to : it->second) {
                if (state[to] == 1) {
                    found.assign(std::find(path.begin(), path.end(), to), path.end());
                    found.push_back(to);
                    return true;
                }
                if (state[to] == 0 && visit(to)) return true;
            }
        path.pop_back();
        state[f] = 2;
        return false;
    };
    for (const auto& [f, _] : graph)
        if (state[f] == 0 && visit(f)) return found;
    return {};
}

std::string joined(const std::vector<std::string>& v, const char* sep) {
    std::string s;
    for (const auto& x : v) s += (s.empty() ? "" : sep) + x;
    return s;
}

TEST(layers, the_allowed_table_has_no_cycle) { EXPECT_EQ(joined(cycle_in(allowed()), " -> "), ""); }

TEST(layers, every_include_of_the_tree_follows_the_table) {
    const auto arrows = read_arrows(MARELLE_SOURCE_DIR);
    // The reader found the tree: the run driver alone draws several arrows.
    ASSERT_GT(arrows.size(), 100u);
    EXPECT_EQ(joined(breaches(arrows), "\n"), "");
    std::map<std::string, std::set<std::string>> seen;
    for (const auto& a : arrows) seen[a.from].insert(a.to);
    EXPECT_EQ(joined(cycle_in(seen), " -> "), "");
}

// The reader itself, on a small tree: upward, sideways and relative includes
// are caught, downward ones and the standard library's pass.
TEST(layers, the_reader_catches_upward_and_relative_includes) {
    const fs::path root = fs::temp_directory_path() / ("marelle_layers_" + std::to_string(::getpid()));
    fs::remove_all(root);
    for (const char* d : {"engine", "game", "effects", "run", "screens"}) fs::create_directories(root / d);
    auto write = [&](const char* file, const char* text) { std::ofstream(root / file) << text; };
    write("engine/entity.h", "#pragma once\n#include <vector>\n");
    write("game/words.h", "#include \"engine/entity.h\"\n");
    write("run/moteur.h", "#include \"game/words.h\"\n#include \"effects/rayon.h\"\n");
    write("effects/rayon.h", "#include \"game/words.h\"\n");
    write("effects/rayon.cpp", "#include \"effects/rayon.h\"\n  #  include \"run/moteur.h\"\n");
    write("engine/world.cpp", "#include \"../screens/menu.h\"\n#include <SDL.h>\n");
    write("screens/menu.h", "#include \"run/moteur.h\"\n");
    const auto found = breaches(read_arrows(root));
    fs::remove_all(root);
    const std::vector<std::string> expected = {
        "effects/rayon.cpp:2 includes \"run/moteur.h\": effects may not reach run",
        "engine/world.cpp:1 includes \"../screens/menu.h\": engine may not reach screens",
        "engine/world.cpp:2 includes \"SDL.h\": engine may not reach libs:platform",
    };
    std::vector<std::string> sorted = found;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, expected);
}

TEST(layers, a_cycle_among_folders_is_named) {
    EXPECT_EQ(joined(cycle_in({{"run", {"boxes"}}, {"boxes", {"effects"}}, {"effects", {"run"}}}), " -> "),
              "boxes -> effects -> run -> boxes");
    EXPECT_EQ(joined(cycle_in({{"run", {"boxes"}}, {"boxes", {"effects"}}, {"effects", {}}}), " -> "), "");
}

}  // namespace
