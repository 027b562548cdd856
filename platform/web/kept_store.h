// The progress file of a page: the desktop's file store, in the page's file
// system, with a copy in the browser's storage made at every close that
// follows a write.
#pragma once
#include <string>
#include <utility>

#include "platform/files/ini_file_store.h"

namespace plat::web {

class kept_store : public ini_file_store {
public:
    kept_store(std::string path, std::string key) : ini_file_store(std::move(path)), key_(std::move(key)) {}
    void write(const std::string& section, const std::string& key, const std::string& value) override {
        wrote_ = true;
        ini_file_store::write(section, key, value);
    }
    // False when the file could not be saved or its copy not kept.
    bool close() override;

private:
    std::string key_;
    bool wrote_ = false;
};

}  // namespace plat::web
