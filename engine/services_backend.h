// Platform services outside drawing, sound and files.
#pragma once
#include <string>

namespace eng {

class services_backend {
public:
    virtual ~services_backend() = default;
    virtual void ad_enable_slot(int slot, double x, double y) = 0;
    virtual double ad_slot_width() const = 0;
    virtual void ad_init(const std::string& interstitial_unit) = 0;
    virtual void ad_load_interstitial() = 0;
    virtual void ad_show_interstitial() = 0;
    virtual void analytics_event(const std::string& name) = 0;
    // Returns false when the address was refused or could not be opened.
    virtual bool open_url(const std::string& address) = 0;
    virtual bool runs_on_android() const = 0;
    // True when the advertisements asked for are really shown to the player
    // (a platform with an advertising network); the stand-ins show none.
    virtual bool shows_ads() const { return false; }
    // Width of the display in interface pixels (the advertisement slot is placed in them).
    virtual double display_width() const = 0;
};

}  // namespace eng
