// The INI progress file as the game uses it: open, read with a default, write,
// close. Every write is traced.
#pragma once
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
    bool close();

    static std::string format_number(double v);

private:
    trace& tr_;
    store_backend* be_ = nullptr;
};

}  // namespace eng
