/*
 * Downloads one https address into memory through libcurl, which is loaded when the first Fetch
 * passes its address check. The constructor prepares one multi and one easy handle; the caller
 * then alternates poll, which moves data and settles the outcome, with wait, which sleeps until
 * there is something to do. Data arrives in onData while poll runs. Failures are kept as a state
 * with a message, and once a Fetch has failed or finished, poll does no more work.
 */
#include "platform/net.hpp"

#include <curl/curl.h>
#include <dlfcn.h>

#include <algorithm>
#include <cctype>
#include <mutex>
#include <type_traits>

namespace platform::net {

namespace {

// libcurl and the thirty-odd libraries behind it are loaded with the first download, not at
// start-up; only its headers are used at build time.
struct CurlApi {
    decltype(&curl_global_init) globalInit = nullptr;
    decltype(&curl_multi_init) multiInit = nullptr;
    decltype(&curl_multi_add_handle) multiAdd = nullptr;
    decltype(&curl_multi_remove_handle) multiRemove = nullptr;
    decltype(&curl_multi_perform) multiPerform = nullptr;
    decltype(&curl_multi_info_read) multiInfoRead = nullptr;
    decltype(&curl_multi_poll) multiPoll = nullptr;
    decltype(&curl_multi_cleanup) multiCleanup = nullptr;
    decltype(&curl_easy_init) easyInit = nullptr;
    // Calls through this pointer bypass the type checks of curl's macros, so each argument must
    // already have the type its option reads: a long, a curl_off_t or a pointer.
    decltype(&curl_easy_setopt) setopt = nullptr;
    decltype(&curl_easy_getinfo) getinfo = nullptr;
    decltype(&curl_easy_strerror) strerror = nullptr;
    decltype(&curl_easy_cleanup) easyCleanup = nullptr;
};

// Null with a message when the library or one of its functions is missing.
const CurlApi* curlApi(std::string& error) {
    static CurlApi api;
    static std::string failure;
    static std::once_flag once;
    // One attempt per process: api and failure are written only in here, so later callers read
    // them without a lock. A failure is final and gives every later Fetch the same message.
    std::call_once(once, [] {
        void* lib = dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);  // kept for the process
        if (!lib) {
            const char* why = dlerror();
            failure = std::string("cannot load libcurl: ") + (why ? why : "not found");
            return;
        }
        auto load = [&](auto& fn, const char* name) {
            fn = reinterpret_cast<std::remove_reference_t<decltype(fn)>>(dlsym(lib, name));
            // Keeps the first missing name; the remaining lookups still run.
            if (!fn && failure.empty()) failure = std::string("libcurl has no ") + name;
        };
        load(api.globalInit, "curl_global_init");
        load(api.multiInit, "curl_multi_init");
        load(api.multiAdd, "curl_multi_add_handle");
        load(api.multiRemove, "curl_multi_remove_handle");
        load(api.multiPerform, "curl_multi_perform");
        load(api.multiInfoRead, "curl_multi_info_read");
        load(api.multiPoll, "curl_multi_poll");
        load(api.multiCleanup, "curl_multi_cleanup");
        load(api.easyInit, "curl_easy_init");
        load(api.setopt, "curl_easy_setopt");
        load(api.getinfo, "curl_easy_getinfo");
        load(api.strerror, "curl_easy_strerror");
        load(api.easyCleanup, "curl_easy_cleanup");
        // Runs only when every function was found, and inside call_once so that it comes before
        // any handle is made.
        if (failure.empty() && api.globalInit(CURL_GLOBAL_DEFAULT) != CURLE_OK)
            failure = "cannot set up libcurl";
    });
    error = failure;
    return failure.empty() ? &api : nullptr;
}

}  // namespace

bool httpsAddress(const std::string& url) {
    if (url.size() > 4096) return false;
    std::string head = url.substr(0, 8);
    std::transform(head.begin(), head.end(), head.begin(), [](unsigned char c) { return std::tolower(c); });
    if (head != "https://" || url.size() <= 8) return false;
    // Turns down control characters, space and DEL. That includes an embedded NUL, which would cut
    // the address short when passed on as a C string.
    return std::none_of(url.begin(), url.end(), [](unsigned char c) { return c <= 0x20 || c == 0x7f; });
}

struct Fetch::Impl {
    // Stays null when the constructor stops before libcurl is ready; the destructor then has
    // nothing to free.
    const CurlApi* curl = nullptr;
    CURLM* multi = nullptr;
    CURL* easy = nullptr;
    // libcurl writes here during transfers, so the buffer has to live as long as the easy handle.
    char errbuf[CURL_ERROR_SIZE] = {};
};

Fetch::Fetch(const std::string& url, const FetchOptions& opts)
    : impl_(std::make_unique<Impl>()), url_(url), maxBytes_(opts.maxBytes), opts_(opts) {
    // Comes first, so a refused address does not even load libcurl.
    if (!httpsAddress(url)) {
        fail("refused address (only https): " + url);
        return;
    }
    std::string why;
    const CurlApi* c = curlApi(why);
    if (!c) {
        fail("cannot start a download: " + why);
        return;
    }
    // Set before the handles are made, so the destructor frees whichever one exists if the other
    // fails.
    impl_->curl = c;
    impl_->multi = c->multiInit();
    impl_->easy = c->easyInit();
    if (!impl_->multi || !impl_->easy) {
        fail("cannot start a download");
        return;
    }
    CURL* e = impl_->easy;
    c->setopt(e, CURLOPT_URL, url.c_str());
    c->setopt(e, CURLOPT_PROTOCOLS_STR, "https");
    // The second setting covers redirects, so a server cannot send the transfer on to plain http.
    c->setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "https");
    c->setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
    c->setopt(e, CURLOPT_MAXREDIRS, 5L);
    c->setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    // 2 requires the certificate to match the host name; the peer check alone only proves a
    // trusted issuer.
    c->setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!opts.caBundle.empty()) c->setopt(e, CURLOPT_CAINFO, opts.caBundle.c_str());
    // Works from the size the server announces; the count in onData also covers answers that
    // announce none.
    c->setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(opts.maxBytes));
    c->setopt(e, CURLOPT_CONNECTTIMEOUT, opts.connectTimeoutS);
    c->setopt(e, CURLOPT_TIMEOUT, opts.timeoutS);
    // These two act together: a transfer slower than the limit for that many seconds is given up,
    // well before a long total timeout would end it.
    c->setopt(e, CURLOPT_LOW_SPEED_LIMIT, opts.lowSpeedBytes);
    c->setopt(e, CURLOPT_LOW_SPEED_TIME, opts.lowSpeedTimeS);
    // Keeps libcurl from using signals for its timeouts, which would disturb a program with
    // threads.
    c->setopt(e, CURLOPT_NOSIGNAL, 1L);
    c->setopt(e, CURLOPT_WRITEFUNCTION, &Fetch::onData);
    // libcurl keeps this address, so the object must not move while the handle lives.
    c->setopt(e, CURLOPT_WRITEDATA, this);
    c->setopt(e, CURLOPT_ERRORBUFFER, impl_->errbuf);
    c->setopt(e, CURLOPT_USERAGENT, "vandrel");
    // Only queues the transfer; nothing is sent until poll runs.
    if (c->multiAdd(impl_->multi, e) != CURLM_OK) fail("cannot start a download");
}

// The order matters to libcurl: detach the easy handle, free it, then free the multi handle.
Fetch::~Fetch() {
    const CurlApi* c = impl_->curl;
    if (!c) return;
    if (impl_->multi && impl_->easy) c->multiRemove(impl_->multi, impl_->easy);
    if (impl_->easy) c->easyCleanup(impl_->easy);
    if (impl_->multi) c->multiCleanup(impl_->multi);
}

void Fetch::fail(std::string msg) {
    state_ = State::Failed;
    error_ = std::move(msg);
    // Drops what has arrived, so a partial body or an error page is never taken for a result.
    body_.clear();
}

size_t Fetch::onData(char* p, size_t size, size_t n, void* self) {
    auto* f = static_cast<Fetch*>(self);
    size_t bytes = size * n;
    // The limit itself is allowed: with maxBytes_ 10 and 8 bytes held, 2 more fit, but 3 would
    // make 11 and stop the transfer.
    if (f->body_.size() + bytes > f->maxBytes_) {
        f->tooLarge_ = true;
        return 0;  // aborts the transfer
    }
    f->body_.append(p, bytes);
    return bytes;
}

Fetch::State Fetch::poll() {
    // Also covers a failed constructor, after which the curl pointer or the handles may be null.
    if (state_ != State::Running) return state_;
    const CurlApi* c = impl_->curl;
    int running = 0;
    if (c->multiPerform(impl_->multi, &running) != CURLM_OK) {
        fail("download failed: " + url_);
        return state_;
    }
    curl_off_t len = -1;
    // The length is -1 while unknown; total_ then keeps its value.
    if (c->getinfo(impl_->easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &len) == CURLE_OK && len > 0)
        total_ = static_cast<uint64_t>(len);
    int left = 0;
    while (CURLMsg* m = c->multiInfoRead(impl_->multi, &left)) {
        if (m->msg != CURLMSG_DONE) continue;
        CURLcode rc = m->data.result;
        c->getinfo(impl_->easy, CURLINFO_RESPONSE_CODE, &status_);
        // Tested before the other codes, because a stop from onData reaches here as a mere write
        // error.
        if (tooLarge_ || rc == CURLE_FILESIZE_EXCEEDED) {
            fail("download larger than " + std::to_string(maxBytes_) + " bytes: " + url_);
        } else if (rc == CURLE_OPERATION_TIMEDOUT) {
            fail("download failed: " + url_ + ": timed out (under " + std::to_string(opts_.lowSpeedBytes) +
                 " bytes a second for " + std::to_string(opts_.lowSpeedTimeS) + " s, or over " +
                 std::to_string(opts_.timeoutS) + " s in all)");
        } else if (rc != CURLE_OK) {
            // The buffer holds the more detailed text but may be empty; strerror then gives the
            // general one.
            std::string why = impl_->errbuf[0] ? impl_->errbuf : c->strerror(rc);
            // Redirects were followed, so the status tested next is that of the last answer;
            // anything but 200 fails, even 204.
            fail("download failed: " + url_ + ": " + why);
        } else if (status_ != 200) {
            fail("download failed: " + url_ + ": HTTP status " + std::to_string(status_));
        } else {
            state_ = State::Done;
        }
        return state_;
    }
    return state_;
}

void Fetch::wait(int ms) {
    if (state_ != State::Running) return;
    int n = 0;
    // Returns on network activity or after ms milliseconds. It changes no state, so poll must
    // follow to make progress.
    impl_->curl->multiPoll(impl_->multi, nullptr, 0, ms, &n);
}

}  // namespace platform::net
