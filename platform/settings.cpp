#include "platform/settings.hpp"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>

#include "platform/signature.hpp"

namespace platform {

namespace {

using Check = std::function<std::string(const std::string&)>;  // empty result: acceptable

bool noSpaces(const std::string& v) {
    return std::none_of(v.begin(), v.end(), [](unsigned char c) { return c <= 0x20 || c == 0x7f; });
}

std::string lowerHead(const std::string& v, size_t n) {
    std::string h = v.substr(0, n);
    std::transform(h.begin(), h.end(), h.begin(), [](unsigned char c) { return std::tolower(c); });
    return h;
}

std::string webAddress(const std::string& v) {
    bool scheme = lowerHead(v, 8) == "https://" || lowerHead(v, 7) == "http://";
    if (!scheme || !noSpaces(v) || v.size() > 2048) return "expected an http or https address";
    return {};
}

std::string httpsBase(const std::string& v) {
    if (lowerHead(v, 8) != "https://" || v.size() <= 8 || !noSpaces(v) || v.size() > 2048)
        return "expected an https address";
    if (v.find_first_of("?#") != std::string::npos) return "expected an address without query or fragment";
    return {};
}

std::string packageName(const std::string& v) {
    bool ok = std::all_of(v.begin(), v.end(), [](unsigned char c) {
        return std::isalnum(c) || c == '.' || c == '_' || c == '-';
    });
    return ok && v.size() <= 255 ? std::string() : "expected letters, digits, '.', '_' or '-'";
}

std::string appId(const std::string& v) { return v.empty() ? "expected an application id" : packageName(v); }

std::string uuid(const std::string& v) {
    bool ok = v.size() == 36;
    for (size_t i = 0; ok && i < v.size(); ++i) {
        bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        ok = dash ? v[i] == '-' : std::isxdigit(static_cast<unsigned char>(v[i])) != 0;
    }
    return ok ? std::string() : "expected a UUID of 36 characters";
}

std::string digits12(const std::string& v) {
    bool ok =
        v.size() == 12 && std::all_of(v.begin(), v.end(), [](unsigned char c) { return std::isdigit(c); });
    return ok ? std::string() : "expected 12 digits";
}

std::string publicKey(const std::string& v) {
    if (v.empty()) return {};
    std::string err;
    return signature::parsePublicKey(v, err) ? std::string()
                                             : "expected a minisign public key line (" + err + ")";
}

std::string absolutePath(const std::string& v) {
    if (v.empty()) return {};
    return v[0] == '/' ? std::string() : "expected an absolute path";
}

std::string byteCount(const std::string& v) {
    if (v.empty() || v.size() > 10 ||
        !std::all_of(v.begin(), v.end(), [](unsigned char c) { return std::isdigit(c); }))
        return "expected a number of bytes";
    unsigned long long n = std::strtoull(v.c_str(), nullptr, 10);
    return n >= 1 && n <= (1ull << 30) ? std::string() : "expected 1 to 1073741824 bytes";
}

struct Key {
    std::string def;
    Check check;
};

const std::map<std::string, Key>& table() {
    static const std::map<std::string, Key> t = [] {
        std::map<std::string, Key> m = {
            {"app_id", {"com.Tarvo.Vandrel", appId}},
            {"store_details_url", {"https://store.tarvo.example/apps/details", webAddress}},
            {"store_package_prefix", {"app.", packageName}},
            {"feedback_url", {"https://tarvo.example/feedback", webAddress}},
            {"social_url", {"https://social.tarvo.example/tarvo", webAddress}},
            {"push_app_id", {"5f3c2a1e-7b4d-4e8a-9c6f-2d1b0a9e8c7d", uuid}},
            {"push_sender_number", {"418203557961", digits12}},
            {"module_server", {"https://modules.tarvo.example/", httpsBase}},
            {"module_public_key", {"", publicKey}},
            {"ca_bundle", {"", absolutePath}},
            {"module_size_limit", {"67108864", byteCount}},
            {"module_dir", {"", absolutePath}},
            {"cache_dir", {"", absolutePath}},
        };
        // The games' link buttons to the maker's other applications.
        for (int n = 1; n <= 12; ++n)
            m["more_games." + std::to_string(n)] = {"https://store.tarvo.example/search?q=Tarvo", webAddress};
        for (int n = 1; n <= 34; ++n)
            m["walkthrough." + std::to_string(n)] = {
                "https://tarvo.example/walkthrough/game" + std::to_string(n) + ".html", webAddress};
        return m;
    }();
    return t;
}

std::string trim(const std::string& s) {
    size_t a = s.find_first_not_of(" \t\r");
    if (a == std::string::npos) return {};
    size_t b = s.find_last_not_of(" \t\r");
    return s.substr(a, b - a + 1);
}

}  // namespace

Settings::Settings() {
    for (const auto& [k, v] : table()) values_[k] = v.def;
}

const std::string& Settings::get(const std::string& key) const {
    static const std::string none;
    auto it = values_.find(key);
    return it == values_.end() ? none : it->second;
}

std::vector<std::string> Settings::keys() const {
    std::vector<std::string> out;
    for (const auto& [k, v] : values_) out.push_back(k);
    return out;
}

bool Settings::set(const std::string& key, const std::string& value, std::string& error) {
    auto it = table().find(key);
    if (it == table().end()) {
        error = "unknown setting \"" + key + "\"";
        return false;
    }
    std::string why = it->second.check(value);
    if (!why.empty()) {
        error = "setting \"" + key + "\": " + why;
        return false;
    }
    values_[key] = value;
    return true;
}

bool Settings::loadText(const std::string& text, std::string& error, const std::string& source) {
    Settings next = *this;
    std::map<std::string, int> seen;
    std::istringstream in(text);
    std::string line;
    int no = 0;
    while (std::getline(in, line)) {
        ++no;
        std::string t = trim(line);
        if (t.empty() || t[0] == '#') continue;
        const std::string where = source + " line " + std::to_string(no) + ": ";
        size_t eq = t.find('=');
        if (eq == std::string::npos) {
            error = where + "expected key = value";
            return false;
        }
        std::string key = trim(t.substr(0, eq)), value = trim(t.substr(eq + 1));
        if (seen.count(key)) {
            error = where + "setting \"" + key + "\" repeats line " + std::to_string(seen[key]);
            return false;
        }
        seen[key] = no;
        std::string why;
        if (!next.set(key, value, why)) {
            error = where + why;
            return false;
        }
    }
    values_ = std::move(next.values_);
    return true;
}

bool Settings::loadFile(const std::string& path, std::string& error) {
    std::ifstream f(path, std::ios::binary);
    if (!f) return true;
    std::ostringstream ss;
    ss << f.rdbuf();
    if (ss.str().size() > (1u << 20)) {
        error = path + ": settings file too large";
        return false;
    }
    return loadText(ss.str(), error, path);
}

std::string Settings::defaultFile() {
    if (const char* x = std::getenv("XDG_CONFIG_HOME"); x && *x == '/')
        return std::string(x) + "/vandrel/settings.conf";
    if (const char* h = std::getenv("HOME"); h && *h)
        return std::string(h) + "/.config/vandrel/settings.conf";
    return "settings.conf";
}

}  // namespace platform
