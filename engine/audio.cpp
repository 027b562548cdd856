/*
 * Passes each request to the platform's backend when one is set, and does without it otherwise.
 * Playing, stopping and muting are also traced, backend or not, while gain and pitch changes go to
 * the backend alone.
 */
#include "engine/audio.h"

#include "engine/trace.h"

namespace eng {

void audio::play(const std::string& name) {
    if (tr_.wanted()) tr_.emit("sound", {{"name", name}, {"action", "play"}});
    if (be_) be_->play(name, false);
}
void audio::loop(const std::string& name) {
    if (tr_.wanted()) tr_.emit("sound", {{"name", name}, {"action", "loop"}});
    if (be_) be_->play(name, true);
}
void audio::stop(const std::string& name) {
    if (tr_.wanted()) tr_.emit("sound", {{"name", name}, {"action", "stop"}});
    if (be_) be_->stop(name);
}
void audio::stop_all() {
    if (tr_.wanted()) tr_.emit("sound", {{"name", "*"}, {"action", "stop"}});
    if (be_) be_->stop_all();
}
void audio::gain(const std::string& name, double g, double ms) {
    if (be_) be_->set_gain(name, g, ms);
}
void audio::pitch(const std::string& name, double p) {
    if (be_) be_->set_pitch(name, p);
}
// Without a backend nothing counts as playing, even just after play().
bool audio::is_playing(const std::string& name) const { return be_ && be_->is_playing(name); }
void audio::set_channels(int n) {
    if (be_) be_->set_channels(n);
}
void audio::set_muted(bool m) {
    // A repeated request leaves no second trace line. The state is kept in muted_ so that
    // set_backend can apply it to a backend that arrives later.
    if (m == muted_) return;
    muted_ = m;
    if (tr_.wanted()) tr_.emit("sound", {{"name", "*"}, {"action", m ? "mute" : "unmute"}});
    if (be_) be_->set_master_gain(m ? 0 : 1);
}
int audio::channels() const { return be_ ? be_->channels() : 0; }

}  // namespace eng
