/*
 * Passes each request on to the platform's backend, after tracing it when a trace is wanted; the
 * queries are not traced. With no backend set, requests are still traced but go no further, and
 * queries return fixed values.
 */
#include "engine/services.h"

#include "engine/trace.h"

namespace eng {

void services::ad_enable_slot(int slot, double x, double y) {
    // The event's fields are built only when the trace wants them.
    if (tr_.wanted()) tr_.emit("ad", {{"action", "enable_slot"}, {"slot", slot}, {"x", x}, {"y", y}});
    if (be_) be_->ad_enable_slot(slot, x, y);
}
double services::ad_slot_width() const { return be_ ? be_->ad_slot_width() : 0; }
void services::ad_init(const std::string& unit) {
    if (tr_.wanted()) tr_.emit("ad", {{"action", "init"}, {"unit", unit}});
    if (be_) be_->ad_init(unit);
}
void services::ad_load_interstitial() {
    if (tr_.wanted()) tr_.emit("ad", {{"action", "load"}});
    if (be_) be_->ad_load_interstitial();
}
void services::ad_show_interstitial() {
    if (tr_.wanted()) tr_.emit("ad", {{"action", "show"}});
    if (be_) be_->ad_show_interstitial();
}
void services::analytics_event(const std::string& name) {
    if (tr_.wanted()) tr_.emit("analytics", {{"name", name}});
    if (be_) be_->analytics_event(name);
}
bool services::open_url(const std::string& address) {
    if (tr_.wanted()) tr_.emit("url", {{"address", address}});
    // False both with no backend and when the backend reports failure; the address is traced
    // either way.
    return be_ && be_->open_url(address);
}
bool services::runs_on_android() const { return be_ && be_->runs_on_android(); }
bool services::shows_ads() const { return be_ && be_->shows_ads(); }
double services::display_width() const { return be_ ? be_->display_width() : 768; }

}  // namespace eng
