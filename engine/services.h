// Advertising, analytics, web addresses and the platform's facts, over the
// platform's backend; every call is traced.
#pragma once
#include <string>

#include "engine/services_backend.h"

namespace eng {

class trace;

class services {
public:
    explicit services(trace& t) : tr_(t) {}
    void set_backend(services_backend* b) { be_ = b; }

    void ad_enable_slot(int slot, double x, double y);
    double ad_slot_width() const;
    void ad_init(const std::string& unit);
    void ad_load_interstitial();
    void ad_show_interstitial();
    void analytics_event(const std::string& name);
    bool open_url(const std::string& address);
    bool runs_on_android() const;
    bool shows_ads() const;
    double display_width() const;

private:
    trace& tr_;
    services_backend* be_ = nullptr;
};

}  // namespace eng
