// HTTPS downloads on libcurl's multi interface, advanced by poll() from the frame tick:
// no thread of ours, nothing blocks the turn.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace platform::net {

struct FetchOptions {
    std::string caBundle;             // empty: the system's certificate store
    uint64_t maxBytes = 64ull << 20;  // a larger body fails the download
    long connectTimeoutS = 15;
    long timeoutS = 300;       // the whole transfer
    long lowSpeedBytes = 300;  // fewer bytes a second than this ...
    long lowSpeedTimeS = 15;   // ... for this long fails the download
};

// One GET over HTTPS, redirects included; certificate and host verification always on.
class Fetch {
public:
    enum class State { Running, Done, Failed };

    Fetch(const std::string& url, const FetchOptions& opts);
    ~Fetch();
    Fetch(const Fetch&) = delete;
    Fetch& operator=(const Fetch&) = delete;

    // Moves the transfer on without blocking; returns the state afterwards.
    State poll();
    // Waits up to ms for network activity (tests and idle loops); never touches clips.
    void wait(int ms);

    State state() const { return state_; }
    const std::string& error() const { return error_; }  // set when Failed
    const std::string& body() const { return body_; }    // complete when Done
    uint64_t loaded() const { return body_.size(); }
    uint64_t total() const { return total_; }  // 0 while unknown
    long status() const { return status_; }

private:
    struct Impl;
    static size_t onData(char* p, size_t size, size_t n, void* self);
    void fail(std::string msg);

    std::unique_ptr<Impl> impl_;
    State state_ = State::Running;
    std::string url_, error_, body_;
    uint64_t total_ = 0;
    uint64_t maxBytes_ = 0;
    FetchOptions opts_;
    long status_ = 0;
    bool tooLarge_ = false;
};

// True for an address the fetcher accepts: https, a host, no spaces or control characters.
bool httpsAddress(const std::string& url);

}  // namespace platform::net
