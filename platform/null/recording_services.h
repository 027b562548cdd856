// Advertising and analytics stand-ins that record their calls; this machine
// has no advertising or analytics service, on any platform.
#pragma once
#include <string>
#include <vector>

#include "engine/services_backend.h"

namespace plat {

class recording_services : public eng::services_backend {
public:
    void ad_enable_slot(int slot, double x, double y) override { calls.push_back("ad_enable_slot " + std::to_string(slot)); }
    double ad_slot_width() const override { return slot_width; }
    void ad_init(const std::string& unit) override { calls.push_back("ad_init " + unit); }
    void ad_load_interstitial() override { calls.push_back("ad_load_interstitial"); }
    void ad_show_interstitial() override { calls.push_back("ad_show_interstitial"); }
    void analytics_event(const std::string& name) override { events.push_back(name); }
    bool open_url(const std::string& address) override;
    bool runs_on_android() const override { return false; }
    double display_width() const override { return display_w; }

    std::vector<std::string> calls, events, urls;
    double slot_width = 320, display_w = 768;
};

// Only web addresses are ever handed to the system.
bool is_web_address(const std::string& address);

}  // namespace plat
