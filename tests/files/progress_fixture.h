// Shared by the progress file tests: the keys the game keeps in marelle.ini,
// a scratch folder, and whole-file read and write.
#pragma once
#include <stdlib.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace progress_fixture {

using key = std::pair<std::string, std::string>;

// Every key of the real file: 63 of them.
inline std::vector<key> game_keys() {
    std::vector<key> keys{{"langue", "langue"}, {"difficulte", "challenge"}, {"level", "challenge"}};
    for (int i = 1; i <= 30; ++i) keys.emplace_back("score", "challenge" + std::to_string(i));
    for (int i = 1; i <= 30; ++i) keys.emplace_back("score", "nbre_etoiles" + std::to_string(i));
    keys.emplace_back("score", "child");
    return keys;
}

class scratch_dir {
public:
    scratch_dir() {
        const char* base = std::getenv("TMPDIR");
        std::string tmpl = std::string(base && *base ? base : "/tmp") + "/marelle-files-XXXXXX";
        if (::mkdtemp(tmpl.data())) path_ = tmpl;
    }
    ~scratch_dir() {
        std::error_code ec;
        // Tests may leave read-only folders behind.
        for (auto& e : std::filesystem::recursive_directory_iterator(path_, ec))
            if (e.is_directory(ec)) ::chmod(e.path().c_str(), 0755);
        std::filesystem::remove_all(path_, ec);
    }
    scratch_dir(const scratch_dir&) = delete;
    scratch_dir& operator=(const scratch_dir&) = delete;

    const std::string& path() const { return path_; }
    std::string operator/(const std::string& rel) const { return path_ + "/" + rel; }

private:
    std::string path_;
};

inline std::string slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The names in a folder, sorted.
inline std::vector<std::string> folder_entries(const std::string& dir) {
    std::vector<std::string> names;
    std::error_code ec;
    for (auto& e : std::filesystem::directory_iterator(dir, ec)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

inline void spit(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

}  // namespace progress_fixture
