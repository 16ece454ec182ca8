/*
 * Keeps the channel list and the play history, and passes changes on to a backend when one is
 * attached. play checks the name against the registered ones and hands out the channel number that
 * setVolume and stop later look up. The list is kept without a backend too, which lets setBackend
 * start the loops afterwards.
 */
#include "platform/sound.hpp"

#include <algorithm>

#include "platform/runtime.hpp"

namespace platform {

void Sound::setBackend(SoundBackend* b) {
    backend_ = b;
    if (!backend_) return;
    // Loops start under their existing ids, so channel numbers callers hold stay valid; one-shots
    // are not replayed.
    for (const auto& c : channels_)
        if (c.loop) backend_->start(c.id, c.name, true, c.volume);
}

int Sound::play(const std::string& name, bool loop, double volume) {
    if (!known(name)) {
        trace("sound \"" + name + "\" is not in the library; nothing plays");
        return -1;
    }
    volume = std::clamp(volume, 0.0, 1.0);
    int id = nextChannel_++;
    channels_.push_back({id, name, loop, volume});
    history_.push_back({name, loop, volume});
    if (backend_) backend_->start(id, name, loop, volume);
    // One-shot sounds are forgotten by the mixer when they end; keep the list short here.
    if (channels_.size() > 64) {
        // At 65 entries the oldest one-shot goes, possibly the one just added if the other 64
        // loop. Loops stay listed so that stop can still reach them.
        auto it = std::find_if(channels_.begin(), channels_.end(), [](const Channel& c) { return !c.loop; });
        if (it != channels_.end()) channels_.erase(it);
    }
    return id;
}

void Sound::setVolume(int channel, double volume) {
    volume = std::clamp(volume, 0.0, 1.0);
    for (auto& c : channels_)
        if (c.id == channel) {
            c.volume = volume;
            if (backend_) backend_->setVolume(channel, volume);
        }
}

void Sound::stop(int channel) {
    auto it = std::find_if(channels_.begin(), channels_.end(),
                           [channel](const Channel& c) { return c.id == channel; });
    if (it == channels_.end()) return;
    channels_.erase(it);
    if (backend_) backend_->stop(channel);
}

void Sound::stopAll() {
    for (auto& c : channels_)
        if (backend_) backend_->stop(c.id);
    channels_.clear();
}

bool Sound::playing(int channel) const {
    return std::any_of(channels_.begin(), channels_.end(),
                       [channel](const Channel& c) { return c.id == channel; });
}

bool Sound::wasPlayed(const std::string& name) const {
    return std::any_of(history_.begin(), history_.end(), [&](const Played& p) { return p.name == name; });
}

}  // namespace platform
