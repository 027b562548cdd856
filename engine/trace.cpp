/*
 * Builds one JSON line per event, stamped with the frame number, and passes it to each sink and to
 * whichever of the two lists is switched on.
 */
#include "engine/trace.h"

namespace eng {

void trace::emit(const std::string& event, const jfields& fields) {
    if (sinks_.empty() && !keep_ && !record_) return;
    std::string line = "{\"frame\":" + std::to_string(frame_) + ",\"event\":";
    json_escape(line, event);
    if (!fields.empty()) {
        line += ',';
        json_fields(line, fields, true);
    }
    line += '}';
    for (auto& s : sinks_) s(line);
    if (keep_) frame_events_.push_back(line);
    if (record_) all_.push_back(line);
}

std::vector<std::string> trace::take_frame_events() {
    std::vector<std::string> out;
    // The swap empties the list without copying its lines.
    out.swap(frame_events_);
    return out;
}

}  // namespace eng
