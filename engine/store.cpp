/*
 * Passes the game's reads and writes to a backend; without one, reads give the default and writes
 * are only traced. Between open and close_now the backend gathers changes, and end_frame or flush
 * forces the save that close puts off inside a frame. Results arrive from close or later from
 * finished_saves, and both drive failing_, so a run of failures is told once. Whole files have a
 * flag of their own.
 */
#include "engine/store.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "engine/trace.h"

namespace eng {

void store::tell(const char* event, const std::string& what) { tell(event, be_->where(), be_->fault(), what); }

// The event's first letter picks the wording: "load_error" gives "cannot read", "save_error" gives
// "cannot save to". The advice in what goes to the standard error alone; the trace gets path and
// reason.
void store::tell(const char* event, const std::string& path, const std::string& reason, const std::string& what) {
    std::fprintf(stderr, "marelle: %s %s: %s; %s\n", event[0] == 'l' ? "cannot read" : "cannot save to",
                 path.c_str(), reason.c_str(), what.c_str());
    tr_.emit(event, {{"path", path}, {"reason", reason}});
}

void store::open() {
    if (!be_) return;
    // Already open in this frame: what the frame wrote is still in memory.
    if (open_) return;
    open_ = true;
    be_->open();
    if (be_->unreadable() && !told_unreadable_) {
        told_unreadable_ = true;
        tell("load_error", "playing on defaults, and this session leaves the file as it is");
    }
}

std::string store::read_string(const std::string& section, const std::string& key, const std::string& def) {
    if (!be_) return def;
    auto v = be_->read(section, key);
    return v ? *v : def;
}

double store::read_real(const std::string& section, const std::string& key, double def) {
    if (!be_) return def;
    auto v = be_->read(section, key);
    if (!v) return def;
    const char* s = v->c_str();
    char* end = nullptr;
    // strtod sets errno only on failure, so an old ERANGE must be cleared first. "12 " reads as
    // 12; "12abc", an empty text, "nan" and "1e999" give the default.
    errno = 0;
    double d = std::strtod(s, &end);
    if (end == s || errno == ERANGE || !std::isfinite(d)) return def;
    while (*end == ' ' || *end == '\t') ++end;
    if (*end != '\0') return def;
    return d;
}

void store::write_string(const std::string& section, const std::string& key, const std::string& value) {
    if (tr_.wanted()) tr_.emit("ini_write", {{"section", section}, {"key", key}, {"value", value}});
    if (be_) be_->write(section, key, value, keep::newest);
}

std::string store::format_number(double v) {
    // Whole values below 1e15 keep every digit: 123456789012345 stays as it is, where %.10g would
    // give 1.23456789e+14. The bound also keeps the cast within long long.
    if (std::isfinite(v) && v == std::floor(v) && std::fabs(v) < 1e15) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%lld", static_cast<long long>(v));
        return buf;
    }
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.10g", v);
    return buf;
}

void store::write_real(const std::string& section, const std::string& key, double value, keep rule) {
    const std::string v = format_number(value);
    if (tr_.wanted()) tr_.emit("ini_write", {{"section", section}, {"key", key}, {"value", v}});
    if (be_) be_->write(section, key, v, rule);
}

bool store::close() {
    if (!be_) return true;
    if (in_frame_) return !failing_;
    return close_now();
}

// open_ falls even when the save fails, so that the next open reaches the backend again. An
// unreadable file is not told here, since open tells of it.
bool store::close_now() {
    open_ = false;
    const bool ok = be_->close();
    if (ok) {
        failing_ = false;
    } else if (!failing_ && !be_->unreadable()) {
        failing_ = true;
        tell("save_error", "the progress is kept and saved again at the next change");
    }
    return ok;
}

void store::look_at_finished_saves() {
    if (const std::optional<bool> files = be_->finished_file_saves()) file_saved(*files);
    const std::optional<bool> ok = be_->finished_saves();
    if (!ok) return;
    if (*ok) {
        failing_ = false;
    } else if (!failing_) {
        failing_ = true;
        tell("save_error", "the progress is kept and saved again at the next change");
    }
}

void store::file_saved(bool ok) {
    if (ok) {
        files_failing_ = false;
    } else if (!files_failing_) {
        // Raised even when nothing is said below, so later failures stay silent until a file save
        // succeeds.
        files_failing_ = true;
        // The progress file's own failure, already said, is the one that matters.
        if (failing_) return;
        tell("save_error", be_->file_where(), be_->file_fault(), "it is not kept; the next one is saved again");
    }
}

void store::end_frame() {
    in_frame_ = false;
    if (!be_) return;
    if (open_) close_now();
    look_at_finished_saves();
}

void store::flush() {
    if (!be_) return;
    // close() would only put the save off if a frame is still running. The wait comes before the
    // look, so that the results it waited for are the ones told.
    if (open_) close_now();
    be_->wait();
    look_at_finished_saves();
}

bool store::valid_file_name(const std::string& name) {
    auto word = [](const std::string& s, std::size_t from, std::size_t to) {
        if (to <= from || to - from > 64) return false;
        for (std::size_t i = from; i < to; ++i) {
            const char c = s[i];
            if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_')) return false;
        }
        return true;
    };
    // For "a/b.c", slash is 1 and dot is 3, leaving the words "a", "b" and "c". A second slash or
    // dot lands inside a word and is refused, as are "../x.y" and "a/.b".
    const std::size_t slash = name.find('/');
    if (slash == std::string::npos) return false;
    const std::size_t dot = name.find('.', slash);
    if (dot == std::string::npos) return false;
    return word(name, 0, slash) && word(name, slash + 1, dot) && word(name, dot + 1, name.size());
}

bool store::save_file(const std::string& name, const std::string& contents) {
    if (!be_ || !valid_file_name(name)) return false;
    const bool ok = be_->save_file(name, contents);
    // Asked right away, so a result already there is told before the frame's end.
    if (const std::optional<bool> done = be_->finished_file_saves()) file_saved(*done);
    return ok;
}

std::optional<std::string> store::load_file(const std::string& name) {
    if (!be_ || !valid_file_name(name)) return std::nullopt;
    return be_->load_file(name);
}

}  // namespace eng
