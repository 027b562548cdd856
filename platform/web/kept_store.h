// The progress file of a page: the same file store as on the desktop, in the
// page's file system, with a copy in the browser's storage made at every close.
#pragma once
#include <string>
#include <utility>

#include "engine/store_backend.h"

namespace plat::web {

class kept_store : public eng::store_backend {
public:
    kept_store(eng::store_backend& file, std::string key, std::string path)
        : file_(file), key_(std::move(key)), path_(std::move(path)) {}
    void open() override { file_.open(); }
    std::optional<std::string> read(const std::string& section, const std::string& key) override {
        return file_.read(section, key);
    }
    void write(const std::string& section, const std::string& key, const std::string& value) override {
        dirty_ = true;
        file_.write(section, key, value);
    }
    // False when the file could not be saved or its copy not kept.
    bool close() override;

private:
    eng::store_backend& file_;
    std::string key_, path_;
    bool dirty_ = false;
};

}  // namespace plat::web
