#include "platform/net.hpp"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <mutex>

namespace platform::net {

namespace {
void globalInit() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}
}  // namespace

bool httpsAddress(const std::string& url) {
    if (url.size() > 4096) return false;
    std::string head = url.substr(0, 8);
    std::transform(head.begin(), head.end(), head.begin(), [](unsigned char c) { return std::tolower(c); });
    if (head != "https://" || url.size() <= 8) return false;
    return std::none_of(url.begin(), url.end(), [](unsigned char c) { return c <= 0x20 || c == 0x7f; });
}

struct Fetch::Impl {
    CURLM* multi = nullptr;
    CURL* easy = nullptr;
    char errbuf[CURL_ERROR_SIZE] = {};
};

Fetch::Fetch(const std::string& url, const FetchOptions& opts)
    : impl_(std::make_unique<Impl>()), url_(url), maxBytes_(opts.maxBytes), opts_(opts) {
    globalInit();
    if (!httpsAddress(url)) {
        fail("refused address (only https): " + url);
        return;
    }
    impl_->multi = curl_multi_init();
    impl_->easy = curl_easy_init();
    if (!impl_->multi || !impl_->easy) {
        fail("cannot start a download");
        return;
    }
    CURL* e = impl_->easy;
    curl_easy_setopt(e, CURLOPT_URL, url.c_str());
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "https");
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "https");
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(e, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!opts.caBundle.empty()) curl_easy_setopt(e, CURLOPT_CAINFO, opts.caBundle.c_str());
    curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(opts.maxBytes));
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT, opts.connectTimeoutS);
    curl_easy_setopt(e, CURLOPT_TIMEOUT, opts.timeoutS);
    curl_easy_setopt(e, CURLOPT_LOW_SPEED_LIMIT, opts.lowSpeedBytes);
    curl_easy_setopt(e, CURLOPT_LOW_SPEED_TIME, opts.lowSpeedTimeS);
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &Fetch::onData);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, this);
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, impl_->errbuf);
    curl_easy_setopt(e, CURLOPT_USERAGENT, "vandrel");
    if (curl_multi_add_handle(impl_->multi, e) != CURLM_OK) fail("cannot start a download");
}

Fetch::~Fetch() {
    if (impl_->multi && impl_->easy) curl_multi_remove_handle(impl_->multi, impl_->easy);
    if (impl_->easy) curl_easy_cleanup(impl_->easy);
    if (impl_->multi) curl_multi_cleanup(impl_->multi);
}

void Fetch::fail(std::string msg) {
    state_ = State::Failed;
    error_ = std::move(msg);
    body_.clear();
}

size_t Fetch::onData(char* p, size_t size, size_t n, void* self) {
    auto* f = static_cast<Fetch*>(self);
    size_t bytes = size * n;
    if (f->body_.size() + bytes > f->maxBytes_) {
        f->tooLarge_ = true;
        return 0;  // aborts the transfer
    }
    f->body_.append(p, bytes);
    return bytes;
}

Fetch::State Fetch::poll() {
    if (state_ != State::Running) return state_;
    int running = 0;
    if (curl_multi_perform(impl_->multi, &running) != CURLM_OK) {
        fail("download failed: " + url_);
        return state_;
    }
    curl_off_t len = -1;
    if (curl_easy_getinfo(impl_->easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &len) == CURLE_OK && len > 0)
        total_ = static_cast<uint64_t>(len);
    int left = 0;
    while (CURLMsg* m = curl_multi_info_read(impl_->multi, &left)) {
        if (m->msg != CURLMSG_DONE) continue;
        CURLcode rc = m->data.result;
        curl_easy_getinfo(impl_->easy, CURLINFO_RESPONSE_CODE, &status_);
        if (tooLarge_ || rc == CURLE_FILESIZE_EXCEEDED) {
            fail("download larger than " + std::to_string(maxBytes_) + " bytes: " + url_);
        } else if (rc == CURLE_OPERATION_TIMEDOUT) {
            fail("download failed: " + url_ + ": timed out (under " + std::to_string(opts_.lowSpeedBytes) +
                 " bytes a second for " + std::to_string(opts_.lowSpeedTimeS) + " s, or over " +
                 std::to_string(opts_.timeoutS) + " s in all)");
        } else if (rc != CURLE_OK) {
            std::string why = impl_->errbuf[0] ? impl_->errbuf : curl_easy_strerror(rc);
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
    curl_multi_poll(impl_->multi, nullptr, 0, ms, &n);
}

}  // namespace platform::net
