// A progress store held in memory: what tests use when no file is wanted.
#pragma once
#include <map>
#include <string>
#include <utility>

#include "engine/store_backend.h"

namespace plat {

// Keeps values and files in two separate maps and counts opens, closes and file saves. Neither
// open() nor close() clears the maps, so a test can close the store, open it again and read back
// what was written.
class memory_store : public eng::store_backend {
public:
    void open() override { ++opens; }
    std::optional<std::string> read(const std::string& s, const std::string& k) override {
        auto it = values.find({s, k});
        if (it == values.end()) return std::nullopt;
        return it->second;
    }
    void write(const std::string& s, const std::string& k, const std::string& v,
               eng::keep = eng::keep::newest) override {
        // The keep rule is ignored: writing 5 over 9 leaves 5, even when the caller asked for the
        // higher number to stay.
        values[{s, k}] = v;
    }
    bool close() override {
        ++closes;
        return true;
    }

    bool save_file(const std::string& name, const std::string& contents) override {
        // Counted before the refusal, so failed attempts show too.
        ++saves;
        if (refuse_files) return false;
        files[name] = contents;
        return true;
    }
    std::optional<std::string> load_file(const std::string& name) override {
        auto it = files.find(name);
        if (it == files.end()) return std::nullopt;
        return it->second;
    }

    std::map<std::pair<std::string, std::string>, std::string> values;
    std::map<std::string, std::string> files;
    bool refuse_files = false;  // a full disk
    int saves = 0;
    int opens = 0, closes = 0;
};

}  // namespace plat
