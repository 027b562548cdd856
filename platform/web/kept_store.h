// The progress file of a page: the desktop's file store, in the page's file
// system, with a copy in the browser's storage made at every close that
// changed the file. Saved in the frame: a page has no threads.
#pragma once
#include <string>
#include <utility>

#include "platform/files/ini_file_store.h"
#include "platform/files/recent_keeps.h"

namespace plat::web {

class kept_store : public ini_file_store {
public:
    kept_store(std::string path, std::string key) : ini_file_store(std::move(path)), key_(std::move(key)) {}
    // Before it saves, takes in what another tab kept in the browser's
    // storage since this one last read or kept it, so that the save lays its
    // keys over the newest progress. False when the file could not be saved
    // or its copy not kept. A copy of another tab made before it had this
    // tab's last saves (each tab is a process of its own, and sees another's
    // save some milliseconds late) gets those keys laid over it again.
    bool close() override;
    // The page's progress is the copy in the browser's storage: messages name
    // it, not the page's own file, and say why in the browser's words.
    std::string where() const override { return "the browser's storage (" + key_ + ")"; }
    std::string fault() const override { return copy_fault_.empty() ? ini_file_store::fault() : copy_fault_; }
    const std::string& key() const { return key_; }
    // The player's copy is a download; an import, a file the player uploads.
    std::optional<std::string> export_copy() override;
    void ask_import() override;
    std::unique_ptr<eng::store_backend> import_source() override;
    std::string import_where() const override { return {}; }
    // Another tab kept its progress (the browser's storage event). When its
    // copy lacks what this tab kept lately, this tab lays it again and keeps
    // the copy at once.
    bool refresh() override;

private:
    // The page's file as a document (empty when there is none).
    ini_document file_document() const;
    // Takes in the stored copy when another tab changed it: the copy as it
    // came, and `laid_again` when this tab's recent keys went back over it.
    std::optional<ini_document> take_in(bool& laid_again);
    // The file into the browser's storage, laid over `before`.
    void keep(const ini_document& before);

    std::string key_;
    std::string copy_fault_;  // why the last copy was not kept
    recent_keeps keeps_;
};

}  // namespace plat::web
