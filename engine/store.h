// The INI progress file as the game uses it: open, read with a default, write,
// close. Every write is traced.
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
    // Whole numbers are written without decimals.
    void write_real(const std::string& section, const std::string& key, double value);
    // A failed save is said once (on the standard error and as a save_error
    // event) until a save succeeds again; an unreadable file is said once, as
    // a load_error event, at the first open.
    bool close();
    // True from a failed save until the next successful one.
    bool failing() const { return failing_; }

    // Whole files beside the progress file (see store_backend); false or
    // nothing without a backend that keeps them.
    bool save_file(const std::string& name, const std::string& contents);
    std::optional<std::string> load_file(const std::string& name);
    // A name of the form the backends accept: "folder/name.ext", each part of
    // lower case letters, digits and '_'.
    static bool valid_file_name(const std::string& name);

    static std::string format_number(double v);

private:
    trace& tr_;
    void tell(const char* event, const std::string& what);

    store_backend* be_ = nullptr;
    bool failing_ = false, told_unreadable_ = false;
};

}  // namespace eng
