/*
 * Keeps the configuration as text values that start from built-in defaults and can be overridden
 * by a file of key = value lines. A static table pairs each known key with its default and a
 * check, and set() stores a value only if the key is listed and its check returns no message.
 * loadFile() tests and reads the file, then loadText() parses it into a copy that replaces the
 * live values after the last line has passed, so a bad file changes nothing.
 */
#include "platform/settings.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <sstream>
#include <string_view>

#include "platform/signature.hpp"

namespace platform {

namespace {

using Check = std::function<std::string(const std::string&)>;  // empty result: acceptable

// Bytes from 0x80 up pass, so UTF-8 text is left to validUtf8(); an empty string also passes.
bool noSpaces(const std::string& v) {
    return std::none_of(v.begin(), v.end(), [](unsigned char c) { return c <= 0x20 || c == 0x7f; });
}

// Well-formed UTF-8: no stray continuation bytes, overlong forms, surrogates or code points
// beyond U+10FFFF.
bool validUtf8(const std::string& v) {
    const auto* p = reinterpret_cast<const unsigned char*>(v.data());
    const auto* end = p + v.size();
    while (p < end) {
        const unsigned c = *p;
        // n is the number of continuation bytes the lead byte announces, or -1 for a byte that
        // cannot lead, such as 0x80 or 0xff.
        int n = c < 0x80 ? 0 : (c & 0xe0) == 0xc0 ? 1 : (c & 0xf0) == 0xe0 ? 2 : (c & 0xf8) == 0xf0 ? 3 : -1;
        if (n < 0 || end - p <= n) return false;
        // The mask keeps the lead byte's payload bits: 0x1f, 0x0f or 0x07 for n of 1, 2 or 3. For
        // e2 82 ac, cp goes from 0x2 to 0x82 to 0x20ac.
        uint32_t cp = n == 0 ? c : c & (0x3f >> n);
        for (int i = 1; i <= n; ++i) {
            if ((p[i] & 0xc0) != 0x80) return false;
            cp = cp << 6 | (p[i] & 0x3f);
        }
        // Smallest code point that needs n continuation bytes. The pair c0 af decodes to 0x2f,
        // below 0x80, and is refused as overlong.
        static const uint32_t least[] = {0, 0x80, 0x800, 0x10000};
        if (cp < least[n] || cp > 0x10ffff || (cp >= 0xd800 && cp <= 0xdfff)) return false;
        p += n + 1;
    }
    return true;
}

std::string lowerHead(const std::string& v, size_t n) {
    std::string h = v.substr(0, n);
    std::transform(h.begin(), h.end(), h.begin(), [](unsigned char c) { return std::tolower(c); });
    return h;
}

std::string webAddress(const std::string& v) {
    bool scheme = lowerHead(v, 8) == "https://" || lowerHead(v, 7) == "http://";
    if (!scheme || !noSpaces(v) || v.size() > 2048) return "expected an http or https address";
    if (!validUtf8(v)) return "expected an address in UTF-8";
    return {};
}

std::string httpsBase(const std::string& v) {
    if (lowerHead(v, 8) != "https://" || v.size() <= 8 || !noSpaces(v) || v.size() > 2048)
        return "expected an https address";
    if (!validUtf8(v)) return "expected an address in UTF-8";
    // Either mark ends the path of an address, so text appended after it would no longer extend
    // the path.
    if (v.find_first_of("?#") != std::string::npos) return "expected an address without query or fragment";
    return {};
}

// An empty name passes, because all_of is true for an empty range; appId() adds its own test for
// that.
std::string packageName(const std::string& v) {
    bool ok = std::all_of(v.begin(), v.end(), [](unsigned char c) {
        return std::isalnum(c) || c == '.' || c == '_' || c == '-';
    });
    return ok && v.size() <= 255 ? std::string() : "expected letters, digits, '.', '_' or '-'";
}

std::string appId(const std::string& v) { return v.empty() ? "expected an application id" : packageName(v); }

// Dashes at 8, 13, 18 and 23 give groups of 8, 4, 4, 4 and 12 hex digits. Only this shape is
// checked, not the version digits.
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
    // Empty is the table's default for this key and means that no key is set, so it skips the
    // parser.
    if (v.empty()) return {};
    std::string err;
    return signature::parsePublicKey(v, err) ? std::string()
                                             : "expected a minisign public key line (" + err + ")";
}

std::string absolutePath(const std::string& v) {
    if (v.empty()) return {};
    return v[0] == '/' ? std::string() : "expected an absolute path";
}

// Ten digits are enough for the upper limit, 1073741824, and keep strtoull far from overflow: the
// largest input it sees is 9999999999.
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

// Built on the first call and constant afterwards. A key missing here cannot be set, so a new
// setting needs an entry with a default and a check.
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
        // The numbers carry no leading zeros: "walkthrough.7" is a known key, "walkthrough.07" is
        // not.
        for (int n = 1; n <= 34; ++n)
            m["walkthrough." + std::to_string(n)] = {
                "https://tarvo.example/walkthrough/game" + std::to_string(n) + ".html", webAddress};
        return m;
    }();
    return t;
}

// Dropping '\r' lets files with CRLF line ends load, since getline removes only the '\n'.
std::string trim(const std::string& s) {
    size_t a = s.find_first_not_of(" \t\r");
    if (a == std::string::npos) return {};
    size_t b = s.find_last_not_of(" \t\r");
    return s.substr(a, b - a + 1);
}

}  // namespace

// Makes untrusted text fit for a one-line message: long input is cut and control bytes are
// escaped, so a newline shows as \x0a. The limit counts input bytes; the result can be longer, as
// an escaped byte takes four characters.
std::string printable(const std::string& s) {
    size_t shown = s.size();
    if (shown > kPrintableBytes) {
        // s[shown] is the first byte left out. While it is a continuation byte the cut moves back,
        // so a UTF-8 character is dropped whole rather than split.
        shown = kPrintableBytes;
        while (shown > 0 && (static_cast<unsigned char>(s[shown]) & 0xc0) == 0x80) --shown;
    }
    std::string out;
    for (unsigned char c : std::string_view(s).substr(0, shown)) {
        if (c < 0x20 || c == 0x7f) {
            static const char hex[] = "0123456789abcdef";
            out += "\\x";
            out += hex[c >> 4];
            out += hex[c & 0xf];
        } else {
            out += static_cast<char>(c);
        }
    }
    if (shown < s.size()) out += "... (" + std::to_string(s.size()) + " bytes)";
    return out;
}

Settings::Settings() {
    // Defaults are copied without running their checks, so a default in the table has to satisfy
    // its own check.
    for (const auto& [k, v] : table()) values_[k] = v.def;
}

// An unknown key gives the same empty string as a key whose value is empty. The reference for a
// known key points into values_, which a successful loadText() replaces, so copy a value that must
// outlast a load.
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

// On failure the stored value stays as it was and error says why; on success error is not touched.
bool Settings::set(const std::string& key, const std::string& value, std::string& error) {
    auto it = table().find(key);
    if (it == table().end()) {
        error = "unknown setting \"" + printable(key) + "\"";
        return false;
    }
    // Tested before the check runs, so the checks work on input of bounded length.
    if (value.size() > kMaxSettingBytes) {
        error = "setting \"" + printable(key) + "\": too long (" + std::to_string(value.size()) +
                " bytes; at most " + std::to_string(kMaxSettingBytes) + "): \"" + printable(value) + "\"";
        return false;
    }
    std::string why = it->second.check(value);
    if (!why.empty()) {
        error = "setting \"" + printable(key) + "\": " + why;
        return false;
    }
    values_[key] = value;
    return true;
}

bool Settings::loadText(const std::string& text, std::string& error, const std::string& source) {
    // Starting from the current values means that keys the text does not name keep what they have,
    // rather than going back to their defaults.
    Settings next = *this;
    std::map<std::string, int> seen;
    std::istringstream in(text);
    std::string line;
    int no = 0;
    while (std::getline(in, line)) {
        ++no;
        std::string t = trim(line);
        // A '#' starts a comment only as the first character of a trimmed line; later in the line
        // it belongs to the value.
        if (t.empty() || t[0] == '#') continue;
        const std::string where = source + " line " + std::to_string(no) + ": ";
        // The first '=' splits the line, so a value may contain more of them: "k = a=b" gives the
        // key "k" and the value "a=b".
        size_t eq = t.find('=');
        if (eq == std::string::npos) {
            error = where + "expected key = value";
            return false;
        }
        std::string key = trim(t.substr(0, eq)), value = trim(t.substr(eq + 1));
        if (seen.count(key)) {
            error = where + "setting \"" + printable(key) + "\" repeats line " + std::to_string(seen[key]);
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
    constexpr off_t kLimit = 1 << 20;
    const std::string name = printable(path);
    // Non-blocking, so that a FIFO cannot hold start-up; the type and size are checked on the
    // open file before anything is read.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        // A missing file is no error: the current values simply stay in force.
        if (errno == ENOENT) return true;
        error = name + ": cannot open the settings file (" + std::strerror(errno) + ")";
        return false;
    }
    struct stat st {};
    std::string text;
    // The outcomes form one chain without early returns, so the descriptor is closed on each path.
    if (fstat(fd, &st) != 0) {
        error = name + ": cannot read the settings file (" + std::strerror(errno) + ")";
    } else if (S_ISDIR(st.st_mode)) {
        error = name + ": the settings file is a directory";
    } else if (!S_ISREG(st.st_mode)) {
        error = name + ": the settings file is not a regular file";
    } else if (st.st_size > kLimit) {
        // A file of exactly 1048576 bytes is still accepted.
        error = name + ": settings file too large (more than 1 MiB)";
    } else {
        text.resize(static_cast<size_t>(st.st_size));
        size_t got = 0;
        // read() may deliver less than asked, so it is repeated until the buffer is full. An
        // interrupted call is retried; end of file or another error leaves got short, which is
        // reported below.
        while (got < text.size()) {
            const ssize_t n = ::read(fd, text.data() + got, text.size() - got);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;
            got += static_cast<size_t>(n);
        }
        // A file that grew meanwhile is read no further than its size at the check.
        if (got != text.size()) error = name + ": cannot read the settings file";
    }
    ::close(fd);
    // error doubles as the failure flag of the chain above, so it has to be empty on entry.
    if (!error.empty()) return false;
    return loadText(text, error, name);
}

std::string Settings::defaultFile() {
    // A relative XDG_CONFIG_HOME is ignored, as the XDG convention asks, and HOME is tried next.
    if (const char* x = std::getenv("XDG_CONFIG_HOME"); x && *x == '/')
        return std::string(x) + "/vandrel/settings.conf";
    if (const char* h = std::getenv("HOME"); h && *h)
        return std::string(h) + "/.config/vandrel/settings.conf";
    // With neither variable usable, the path is relative to the working directory.
    return "settings.conf";
}

}  // namespace platform
