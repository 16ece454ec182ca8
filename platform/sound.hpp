// Sounds by name on channels; the backend decides how they are heard.
#pragma once

#include <set>
#include <string>
#include <vector>

namespace platform {

class SoundBackend {
public:
    virtual ~SoundBackend() = default;
    virtual void start(int channel, const std::string& name, bool loop, double volume) = 0;
    virtual void setVolume(int channel, double volume) = 0;
    virtual void stop(int channel) = 0;
    virtual bool available() const { return true; }  // false: no device, nothing is heard
};

class Sound {
public:
    explicit Sound(SoundBackend* backend = nullptr) : backend_(backend) {}
    // A backend attached late starts the loops that are already on.
    void setBackend(SoundBackend* b);
    // Names a module's library holds; an unknown name plays nothing.
    void registerName(const std::string& name) { known_.insert(name); }
    bool known(const std::string& name) const { return known_.count(name) > 0; }
    // Returns the channel, or -1 when nothing was played.
    int play(const std::string& name, bool loop = false, double volume = 1);
    void setVolume(int channel, double volume);
    void stop(int channel);
    void stopAll();
    bool playing(int channel) const;
    // A backend is attached and has no device to play on.
    bool deviceMissing() const { return backend_ && !backend_->available(); }

    // What was played, in order (every backend records; tests assert on it).
    struct Played {
        std::string name;
        bool loop;
        double volume;
    };
    const std::vector<Played>& history() const { return history_; }
    void clearHistory() { history_.clear(); }
    bool wasPlayed(const std::string& name) const;

private:
    struct Channel {
        int id;
        std::string name;
        bool loop;
        double volume;
    };
    SoundBackend* backend_;
    std::set<std::string> known_;
    std::vector<Channel> channels_;
    std::vector<Played> history_;
    int nextChannel_ = 1;
};

}  // namespace platform
