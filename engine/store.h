// The INI progress file as the game uses it: open, read with a default, write,
// close. Every write is traced. Inside a frame (between begin_frame and
// end_frame, which the runtime's step calls) the file stays open from the
// first open to the end of the frame, so that all of a frame's writes are
// saved together, at most once.
#pragma once
#include <optional>
#include <string>

#include "engine/store_backend.h"

namespace eng {

class trace;

class store {
public:
    explicit store(trace& t) : tr_(t) {}
    void set_backend(store_backend* b) { be_ = b; }
    store_backend* backend() const { return be_; }

    void open();
    std::string read_string(const std::string& section, const std::string& key, const std::string& def);
    // A value that is not a number reads as the default.
    double read_real(const std::string& section, const std::string& key, double def);
    void write_string(const std::string& section, const std::string& key, const std::string& value);
    // Whole numbers are written without decimals. With keep::highest, a
    // higher number that another copy of the game saved in the meantime stays.
    void write_real(const std::string& section, const std::string& key, double value, keep rule = keep::newest);
    // A failed save is said once (on the standard error and as a save_error
    // event) until a save succeeds again; an unreadable file is said once, as
    // a load_error event, at the first open.
    // Inside a frame the save waits for the frame's end and this says true
    // unless an earlier save is known to have failed.
    bool close();
    // True from a failed save until the next successful one.
    bool failing() const { return failing_; }

    // The frame's bounds: end_frame closes the file the frame opened (one
    // save for all its writes), and says a save that failed off the frame.
    void begin_frame() { in_frame_ = true; }
    void end_frame();
    // Returns once everything saved so far is on disk, or has failed and
    // been said: what the game waits for before it ends.
    void flush();
    // Takes in what another copy of the game saved (see store_backend); true
    // when a value read now may differ from before.
    bool refresh() { return be_ && be_->refresh(); }

    // Whole files beside the progress file (see store_backend); false or
    // nothing without a backend that keeps them. A failed save is said once,
    // as a save_error of that file, until a save of such a file succeeds.
    bool save_file(const std::string& name, const std::string& contents);
    std::optional<std::string> load_file(const std::string& name);
    // A name of the form the backends accept: "folder/name.ext", each part of
    // lower case letters, digits and '_'.
    static bool valid_file_name(const std::string& name);

    static std::string format_number(double v);

private:
    trace& tr_;
    void tell(const char* event, const std::string& what);
    void tell(const char* event, const std::string& path, const std::string& reason, const std::string& what);
    void file_saved(bool ok);
    bool close_now();
    // How the saves done off the frame came out.
    void look_at_finished_saves();

    store_backend* be_ = nullptr;
    bool failing_ = false, told_unreadable_ = false, files_failing_ = false;
    bool in_frame_ = false, open_ = false;
};

}  // namespace eng
