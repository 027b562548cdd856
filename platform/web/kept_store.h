// The progress file of a page: the desktop's file store, in the page's file
// system, with a copy in the browser's storage made at every close that
// changed the file. Saved in the frame: a page has no threads.
#pragma once
#include <string>
#include <utility>

#include "platform/files/ini_file_store.h"

namespace plat::web {

class kept_store : public ini_file_store {
public:
    kept_store(std::string path, std::string key) : ini_file_store(std::move(path)), key_(std::move(key)) {}
    // False when the file could not be saved or its copy not kept.
    bool close() override;

private:
    std::string key_;
};

}  // namespace plat::web
