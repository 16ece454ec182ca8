#include "platform/store.hpp"

#include <fcntl.h>
#include <pwd.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <iterator>
#include <set>
#include <string_view>
#include <system_error>
#include <tuple>

#include "platform/runtime.hpp"

namespace fs = std::filesystem;

namespace platform {

// ---------------------------------------------------------------------------------------------
// Value encoding

namespace {

template <class... F>
struct Overloaded : F... {
    using F::operator()...;
};
template <class... F>
Overloaded(F...) -> Overloaded<F...>;

// Appends the number in its shortest exact decimal form.
template <class T>
void appendNumber(std::string& out, T n) {
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, n);
    out.append(buf, r.ptr);
}

std::string realText(double d) {
    std::string out;
    appendNumber(out, d);
    return out;
}

template <class T>
std::string intText(T n) {
    std::string out;
    appendNumber(out, n);
    return out;
}

// Appends the encoding of a scalar; a list is encoded by encodeValue.
struct AppendScalar {
    std::string& out;
    void operator()(bool b) const { out.append(b ? "b1" : "b0"); }
    void operator()(int32_t i) const {
        out.push_back('i');
        appendNumber(out, i);
    }
    void operator()(double d) const {
        out.push_back('r');
        appendNumber(out, d);
    }
    void operator()(const std::string& t) const {
        out.push_back('t');
        out.append(t);
    }
    void operator()(const List&) const {}
};

std::optional<Scalar> decodeScalar(std::string_view s) {
    if (s.empty()) return std::nullopt;
    const char tag = s[0];
    const std::string_view body = s.substr(1);
    const char* first = body.data();
    const char* last = body.data() + body.size();
    switch (tag) {
        case 'b':
            if (body == "0") return Scalar(false);
            if (body == "1") return Scalar(true);
            return std::nullopt;
        case 'i': {
            int32_t i = 0;
            auto r = std::from_chars(first, last, i);
            if (body.empty() || r.ec != std::errc() || r.ptr != last) return std::nullopt;
            return Scalar(i);
        }
        case 'r': {
            double d = 0;
            auto r = std::from_chars(first, last, d, std::chars_format::general);
            if (body.empty() || r.ec != std::errc() || r.ptr != last) return std::nullopt;
            return Scalar(d);
        }
        case 't':
            return Scalar(std::string(body));
        default:
            return std::nullopt;
    }
}

std::optional<List> decodeList(std::string_view s) {
    List items;
    while (!s.empty()) {
        // <length>:<scalar>, the length in decimal without leading zeros (an item is never empty).
        const size_t colon = s.find(':');
        if (colon == std::string_view::npos || colon == 0 || colon > 10 || s[0] == '0') return std::nullopt;
        uint64_t len = 0;
        auto r = std::from_chars(s.data(), s.data() + colon, len);
        if (r.ec != std::errc() || r.ptr != s.data() + colon) return std::nullopt;
        s.remove_prefix(colon + 1);
        if (len > s.size()) return std::nullopt;
        auto item = decodeScalar(s.substr(0, len));
        if (!item) return std::nullopt;
        items.push_back(std::move(*item));
        s.remove_prefix(len);
    }
    return items;
}

Value toValue(Scalar s) {
    return std::visit([](auto&& x) { return Value(std::forward<decltype(x)>(x)); }, std::move(s));
}

std::string quoted(const std::string& t) {
    std::string out = "\"";
    for (unsigned char c : t) {
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (c < 0x20 || c == 0x7f) {
                    static const char hex[] = "0123456789abcdef";
                    out += "\\x";
                    out += hex[c >> 4];
                    out += hex[c & 0xf];
                } else {
                    out += static_cast<char>(c);
                }
        }
    }
    return out + "\"";
}

std::string describeReal(double d) {
    std::string s = realText(d);
    if (s.find_first_not_of("-0123456789") == std::string::npos) s += ".0";
    return s;
}

std::string describeScalar(const Scalar& s) {
    return std::visit(
        Overloaded{[](bool b) { return std::string(b ? "true" : "false"); },
                   [](int32_t i) { return intText(i); }, [](double d) { return describeReal(d); },
                   [](const std::string& t) { return quoted(t); }},
        s);
}

}  // namespace

namespace {

// Replaces out with the encoding of v, in the buffer out already has when it is large enough.
void encodeInto(std::string& out, const Value& v) {
    out.clear();
    if (const List* l = std::get_if<List>(&v)) {
        out.reserve(1 + 8 * l->size());  // most items fit, so the list is encoded in one allocation
        out.push_back('l');
        std::string item;  // one buffer for every item: its length goes first
        for (const Scalar& s : *l) {
            item.clear();
            std::visit(AppendScalar{item}, s);
            appendNumber(out, item.size());
            out.push_back(':');
            out.append(item);
        }
        return;
    }
    std::visit(AppendScalar{out}, v);
}

}  // namespace

std::string encodeValue(const Value& v) {
    std::string out;
    encodeInto(out, v);
    return out;
}

std::optional<Value> decodeValue(const std::string& s) {
    if (!s.empty() && s[0] == 'l') {
        auto l = decodeList(std::string_view(s).substr(1));
        if (!l) return std::nullopt;
        return Value(std::move(*l));
    }
    auto scalar = decodeScalar(s);
    if (!scalar) return std::nullopt;
    return toValue(std::move(*scalar));
}

std::string describeValue(const Value& v) {
    if (const List* l = std::get_if<List>(&v)) {
        std::string out = "[";
        for (size_t i = 0; i < l->size(); ++i) {
            if (i) out += ',';
            out += describeScalar((*l)[i]);
        }
        return out + "]";
    }
    return std::visit(Overloaded{[](const List&) { return std::string(); },
                                 [](const auto& x) { return describeScalar(Scalar(x)); }},
                      v);
}

// ---------------------------------------------------------------------------------------------
// Store

std::optional<Value> Store::get(const std::string& key) const {
    auto raw = m_->read(owner_, name_, key);
    if (!raw) return std::nullopt;
    return decodeValue(*raw);
}

void Store::set(const std::string& key, const Value& v) { m_->write(owner_, name_, key, &v); }

void Store::remove(const std::string& key) { m_->write(owner_, name_, key, nullptr); }

void Store::clear() { m_->clearStore(owner_, name_); }

std::vector<std::string> Store::keys() const { return m_->list(owner_, name_); }

namespace {
template <class T>
std::optional<T> getAs(const std::optional<Value>& v) {
    if (v)
        if (const T* x = std::get_if<T>(&*v)) return *x;
    return std::nullopt;
}
}  // namespace

std::optional<bool> Store::getBool(const std::string& key) const { return getAs<bool>(get(key)); }
std::optional<int32_t> Store::getInt(const std::string& key) const { return getAs<int32_t>(get(key)); }
std::optional<std::string> Store::getText(const std::string& key) const {
    return getAs<std::string>(get(key));
}
std::optional<List> Store::getList(const std::string& key) const { return getAs<List>(get(key)); }
std::optional<double> Store::getReal(const std::string& key) const {
    auto v = get(key);
    if (auto i = getAs<int32_t>(v)) return static_cast<double>(*i);
    return getAs<double>(v);
}

// ---------------------------------------------------------------------------------------------
// Database

namespace {

// Version 1 held one row per value (table store_values); version 2 holds one row per store.
constexpr int kSchemaVersion = 2;
// Waits for a database held by another program: at start-up and at the end, and during a turn,
// where it must stay well inside a frame.
constexpr int kOpenBusyMs = 2000;
constexpr int kTurnBusyMs = 10;
// Every column is a BLOB so that owners, names and bodies are kept byte for byte. A rowid table
// keeps a body of a few KiB on its leaf page, so a turn's commit rewrites one page per store.
constexpr const char* kCreateStores =
    "CREATE TABLE IF NOT EXISTS stores(owner BLOB NOT NULL, store BLOB NOT NULL, body BLOB NOT NULL, "
    "PRIMARY KEY(owner, store));";
// Idempotent, so that two programs creating it at once both end with the same schema.
const std::string kCreateSchema = std::string("BEGIN IMMEDIATE; ") + kCreateStores +
                                  "PRAGMA user_version = " + std::to_string(kSchemaVersion) + "; COMMIT;";
constexpr const char* kPutStore =
    "INSERT INTO stores(owner, store, body) VALUES(?1, ?2, ?3) ON CONFLICT(owner, store) DO UPDATE SET "
    "body=excluded.body";

// An entry of a body: <key length>:<key><value length>:<value>.
void appendField(std::string& body, const std::string& field) {
    appendNumber(body, field.size());
    body.push_back(':');
    body.append(field);
}

// Takes one length-prefixed field off the front of s; false when s does not start with one.
bool takeField(std::string_view& s, std::string_view& field) {
    const size_t colon = s.substr(0, 21).find(':');
    if (colon == std::string_view::npos || colon == 0 || (s[0] == '0' && colon > 1)) return false;
    uint64_t len = 0;
    auto r = std::from_chars(s.data(), s.data() + colon, len);
    if (r.ec != std::errc() || r.ptr != s.data() + colon || len > s.size() - colon - 1) return false;
    field = s.substr(colon + 1, len);
    s.remove_prefix(colon + 1 + len);
    return true;
}

// Adler-32: quick on entries of a few dozen bytes, and it tells any one changed byte.
uint32_t checksum(std::string_view bytes) {
    uLong sum = adler32(0L, Z_NULL, 0);
    // zlib takes at most 4 GiB at a time.
    for (size_t at = 0; at < bytes.size();) {
        const auto n = static_cast<uInt>(std::min<size_t>(bytes.size() - at, 1u << 30));
        sum = adler32(sum, reinterpret_cast<const Bytef*>(bytes.data() + at), n);
        at += n;
    }
    return static_cast<uint32_t>(sum);
}

void appendLe32(std::string& out, uint32_t v) {
    const char b[4] = {static_cast<char>(v), static_cast<char>(v >> 8), static_cast<char>(v >> 16),
                       static_cast<char>(v >> 24)};
    out.append(b, 4);
}

uint32_t le32(std::string_view s) {
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(static_cast<unsigned char>(s[i])) << (8 * i);
    return v;
}

void appendVarint(std::string& out, uint64_t v) {
    char b[10];
    size_t n = 0;
    for (; v >= 0x80; v >>= 7) b[n++] = static_cast<char>((v & 0x7f) | 0x80);
    b[n++] = static_cast<char>(v);
    out.append(b, n);
}

bool takeVarint(std::string_view& s, uint64_t& v) {
    v = 0;
    for (int shift = 0; shift < 64 && !s.empty(); shift += 7) {
        const auto b = static_cast<unsigned char>(s[0]);
        s.remove_prefix(1);
        v |= static_cast<uint64_t>(b & 0x7f) << shift;
        if (!(b & 0x80)) return true;
    }
    return false;
}

// Exactly one entry; false when bytes are anything else.
bool takeEntry(std::string_view bytes, std::string_view& key, std::string_view& value) {
    return takeField(bytes, key) && takeField(bytes, value) && bytes.empty();
}

// The entries a body's table describes, as (offset, length, checksum) in order; nullopt when the
// body ends in no table whose checksum checks and whose entries fill the bytes before it exactly.
std::optional<std::vector<std::tuple<size_t, size_t, uint32_t>>> bodyTable(std::string_view body,
                                                                           size_t& entriesEnd) {
    if (body.size() < 9) return std::nullopt;
    const uint32_t tableSize = le32(body.substr(body.size() - 8));
    if (tableSize > body.size() - 9) return std::nullopt;
    const size_t table = body.size() - 8 - tableSize;
    if (checksum(body.substr(table, tableSize + 4)) != le32(body.substr(body.size() - 4)))
        return std::nullopt;
    std::vector<std::tuple<size_t, size_t, uint32_t>> out;
    std::string_view t = body.substr(table, tableSize);
    entriesEnd = table - 1;  // before the '#'
    size_t at = 0;
    while (!t.empty()) {
        uint64_t len = 0;
        if (!takeVarint(t, len) || t.size() < 4 || len > entriesEnd - at) return std::nullopt;
        out.emplace_back(at, static_cast<size_t>(len), le32(t));
        t.remove_prefix(4);
        at += static_cast<size_t>(len);
    }
    if (at != entriesEnd) return std::nullopt;
    return out;
}

}  // namespace

void encodeBody(const BodyEntries& entries, std::string& out) {
    out.clear();
    std::string table;  // each entry's checksum is taken while its bytes are at hand
    table.reserve(5 * entries.size());
    for (const auto& [k, v] : entries) {
        const size_t at = out.size();
        appendField(out, k);
        appendField(out, v);
        appendVarint(table, out.size() - at);
        appendLe32(table, checksum(std::string_view(out).substr(at)));
    }
    out.push_back('#');
    out.append(table);
    appendLe32(out, static_cast<uint32_t>(table.size()));
    appendLe32(out, checksum(std::string_view(out).substr(out.size() - table.size() - 4)));
}

BodyRead decodeBody(std::string_view body, BodyEntries& out) {
    BodyRead r;
    std::string_view key, value;
    size_t entriesEnd = 0;
    if (auto table = bodyTable(body, entriesEnd)) {
        for (const auto& [at, len, sum] : *table) {
            const std::string_view bytes = body.substr(at, len);
            if (checksum(bytes) != sum || !takeEntry(bytes, key, value)) {
                ++r.damaged;
                r.intact = false;
                continue;
            }
            out.emplace(key, value);
            ++r.read;
        }
        if (body[entriesEnd] != '#') r.intact = false;  // the table checks: only the mark is damaged
        return r;
    }
    // Without a table: entry after entry, up to the first that does not read.
    while (!body.empty()) {
        if (!takeField(body, key) || !takeField(body, value)) {
            r.endLost = true;
            r.intact = false;
            break;
        }
        out.emplace(key, value);
        ++r.read;
    }
    return r;
}

namespace {

// A statement in use: resets on scope exit, binds byte strings.
class Query {
public:
    explicit Query(sqlite3_stmt* s) : s_(s) {}
    ~Query() { sqlite3_reset(s_); }
    Query(const Query&) = delete;
    Query& operator=(const Query&) = delete;
    // Fails for a value beyond SQLite's size limit.
    bool bind(int i, const std::string& v) {
        return sqlite3_bind_blob64(s_, i, v.data(), v.size(), SQLITE_STATIC) == SQLITE_OK;
    }
    int step() { return sqlite3_step(s_); }
    std::string column(int i) {
        const void* p = sqlite3_column_blob(s_, i);
        const int n = sqlite3_column_bytes(s_, i);
        return p ? std::string(static_cast<const char*>(p), static_cast<size_t>(n)) : std::string();
    }
    // Valid until the next step or reset.
    std::string_view view(int i) {
        const void* p = sqlite3_column_blob(s_, i);
        const int n = sqlite3_column_bytes(s_, i);
        return p ? std::string_view(static_cast<const char*>(p), static_cast<size_t>(n)) : std::string_view();
    }

private:
    sqlite3_stmt* s_;
};

struct Failure {
    std::string why;
    bool busy = false;
    bool cannotWrite = false;  // the file or its directory may only be read
    bool foreign = false;      // readable, but not our stores
};

bool primaryIs(int rc, std::initializer_list<int> codes) {
    for (int c : codes)
        if ((rc & 0xff) == c) return true;
    return false;
}

// Runs a statement that yields at most one text value; returns the SQLite result code.
int singleText(sqlite3* db, const char* sql, std::string& out) {
    sqlite3_stmt* s = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &s, nullptr);
    if (rc != SQLITE_OK) return rc;
    rc = sqlite3_step(s);
    if (rc == SQLITE_ROW) {
        const unsigned char* t = sqlite3_column_text(s, 0);
        out = t ? reinterpret_cast<const char*>(t) : "";
        rc = SQLITE_OK;
    } else if (rc == SQLITE_DONE) {
        out.clear();
        rc = SQLITE_OK;
    }
    sqlite3_finalize(s);
    return rc;
}

bool fail(sqlite3* db, int rc, const std::string& what, Failure& f) {
    f.why = what + ": " + (db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
    if (const int err = db ? sqlite3_system_errno(db) : 0)
        f.why += std::string(" (") + std::strerror(err) + ")";
    f.busy = primaryIs(rc, {SQLITE_BUSY, SQLITE_LOCKED});
    f.cannotWrite = primaryIs(rc, {SQLITE_READONLY, SQLITE_CANTOPEN, SQLITE_PERM});
    return false;
}

// Checks that the database holds our schema of either version (set in version), or nothing at
// all (empty is set).
bool checkSchema(sqlite3* db, bool& empty, int& version, Failure& f) {
    std::string versionText, objects;
    int rc = singleText(db, "PRAGMA user_version", versionText);
    if (rc != SQLITE_OK) return fail(db, rc, "reading the schema version", f);
    rc = singleText(db, "SELECT count(*) FROM sqlite_master", objects);
    if (rc != SQLITE_OK) return fail(db, rc, "reading the schema", f);
    empty = versionText == "0" && objects == "0";
    if (empty) return true;
    f.foreign = true;
    // The table and its columns in order, with their primary-key positions, per version.
    const std::pair<const char*, const char*> layouts[] = {
        {"store_values", "owner/1 store/2 key/3 value/0 "},
        {"stores", "owner/1 store/2 body/0 "},
    };
    version = 0;
    for (size_t v = 1; v <= std::size(layouts); ++v)
        if (versionText == std::to_string(v)) version = static_cast<int>(v);
    if (version == 0) {
        f.why = versionText == "0" ? "it holds other data" : "unknown schema version " + versionText;
        return false;
    }
    sqlite3_stmt* s = nullptr;
    rc = sqlite3_prepare_v2(db, "SELECT name, pk FROM pragma_table_info(?1)", -1, &s, nullptr);
    if (rc != SQLITE_OK) return fail(db, rc, "reading the schema", f);
    const auto& [table, expected] = layouts[version - 1];
    sqlite3_bind_text(s, 1, table, -1, SQLITE_STATIC);
    std::string columns;
    while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
        const unsigned char* name = sqlite3_column_text(s, 0);
        columns += std::string(name ? reinterpret_cast<const char*>(name) : "") + "/" +
                   std::to_string(sqlite3_column_int(s, 1)) + " ";
    }
    sqlite3_finalize(s);
    if (rc != SQLITE_DONE) return fail(db, rc, "reading the schema", f);
    if (columns != expected) {
        f.why = "unexpected table layout";
        return false;
    }
    f.foreign = false;
    return true;
}

// Rewrites a database of one row per value into one row per store, in one transaction; one that
// fails leaves the file as it was.
bool convertToStoreRows(sqlite3* db, std::string& why) {
    sqlite3_stmt* rows = nullptr;
    sqlite3_stmt* put = nullptr;
    int rc = sqlite3_exec(db, (std::string("BEGIN IMMEDIATE; ") + kCreateStores).c_str(), nullptr, nullptr,
                          nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_prepare_v2(
            db, "SELECT owner, store, key, value FROM store_values ORDER BY owner, store, key", -1, &rows,
            nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_prepare_v2(db, kPutStore, -1, &put, nullptr);
    if (rc == SQLITE_OK) {
        Query in(rows);
        std::string owner, store, body;
        BodyEntries entries;
        // Writes the store gathered so far.
        auto flushStore = [&] {
            if (entries.empty()) return SQLITE_DONE;
            encodeBody(entries, body);
            entries.clear();
            Query q(put);
            if (!q.bind(1, owner) || !q.bind(2, store) || !q.bind(3, body)) return SQLITE_TOOBIG;
            return q.step();
        };
        int step = SQLITE_DONE;
        while (step == SQLITE_DONE && (rc = in.step()) == SQLITE_ROW) {
            if (in.view(0) != owner || in.view(1) != store) {
                step = flushStore();
                owner = in.column(0);
                store = in.column(1);
            }
            entries.emplace(in.column(2), in.column(3));
        }
        if (step == SQLITE_DONE && rc == SQLITE_DONE) step = flushStore();
        rc = step != SQLITE_DONE ? step : rc == SQLITE_DONE ? SQLITE_OK : rc;
    }
    sqlite3_finalize(rows);
    sqlite3_finalize(put);
    if (rc == SQLITE_OK)
        rc = sqlite3_exec(
            db,
            ("DROP TABLE store_values; PRAGMA user_version = " + std::to_string(kSchemaVersion) + "; COMMIT;")
                .c_str(),
            nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) return true;
    why = sqlite3_errmsg(db);
    if (const int err = sqlite3_system_errno(db)) why += std::string(" (") + std::strerror(err) + ")";
    if (sqlite3_get_autocommit(db) == 0) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    return false;
}

enum class Access { ReadWrite, ReadOnly, Immutable };

std::string fileUri(const std::string& file) {
    std::string uri = "file:";
    for (unsigned char c : fs::absolute(file).string()) {
        if (std::isalnum(c) || std::strchr("/-._~", c)) {
            uri += static_cast<char>(c);
        } else {
            static const char hex[] = "0123456789ABCDEF";
            uri += '%';
            uri += hex[c >> 4];
            uri += hex[c & 0xf];
        }
    }
    return uri + "?immutable=1";
}

// A store whose body did not read whole, with the entries that did.
struct Damaged {
    std::pair<std::string, std::string> id;
    BodyEntries kept;
    BodyRead read;
};

// Reads every body of a database of one row per store: counts the entries that read into values,
// and lists the bodies that do not read whole. Returns the SQLite result code, SQLITE_DONE when
// every row was read.
int readBodies(sqlite3* db, size_t& values, std::vector<Damaged>& damaged) {
    sqlite3_stmt* s = nullptr;
    int rc = sqlite3_prepare_v2(db, "SELECT owner, store, body FROM stores", -1, &s, nullptr);
    if (rc != SQLITE_OK) return rc;
    {
        Query q(s);
        BodyEntries entries;
        while ((rc = q.step()) == SQLITE_ROW) {
            entries.clear();
            const BodyRead r = decodeBody(q.view(2), entries);
            values += r.read;
            if (!r.intact) damaged.push_back({{q.column(0), q.column(1)}, std::move(entries), r});
        }
    }
    sqlite3_finalize(s);
    return rc;
}

// How a database opened.
struct Opened {
    bool readOnly = false;  // it can only be read
    bool legacy = false;    // it holds one row per value
    size_t values = 0;      // the entries of its bodies that read (one row per store)
    std::vector<Damaged> damaged;
};

// Opens a database file ready for use, or returns null with the reason. A file that fails the
// checks is left as it was found. busyMs: how long a database held by another program is waited for.
sqlite3* openChecked(const std::string& file, Access access, Failure& f, Opened& out, int busyMs) {
    out = Opened();
    bool& readOnly = out.readOnly;
    sqlite3* db = nullptr;
    int rc = access == Access::ReadWrite
                 ? sqlite3_open_v2(file.c_str(), &db,
                                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr)
             : access == Access::ReadOnly ? sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr)
                                          : sqlite3_open_v2(fileUri(file).c_str(), &db,
                                                            SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    bool ok = rc == SQLITE_OK || fail(db, rc, "opening", f);
    readOnly = ok && sqlite3_db_readonly(db, "main") == 1;
    bool empty = false;
    int version = 0;
    if (ok) {
        // Until the checks pass, closing must neither checkpoint into nor delete a log we may set aside.
        sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        sqlite3_extended_result_codes(db, 1);
        sqlite3_busy_timeout(db, busyMs);
        std::string check;
        rc = singleText(db, "PRAGMA quick_check", check);
        ok = rc == SQLITE_OK || fail(db, rc, "checking", f);
        if (ok && check != "ok") {
            for (char& c : check)
                if (c == '\n') c = ' ';
            f.why = "integrity check failed: " + check;
            ok = false;
        }
        ok = ok && checkSchema(db, empty, version, f);
    }
    if (ok && readOnly && empty) {
        f.why = "the file is read-only and holds no stores";
        f.cannotWrite = true;
        ok = false;
    }
    if (ok && !readOnly) {
        std::string mode;
        rc = singleText(db, "PRAGMA journal_mode=WAL", mode);
        ok = rc == SQLITE_OK || fail(db, rc, "switching to WAL", f);
        if (ok && mode != "wal") {
            f.why = "WAL mode not available (journal mode " + mode + ")";
            ok = false;
        }
    }
    if (ok && !readOnly) {
        // Every commit is synced. A short log keeps commits overwriting blocks already on disk,
        // which syncs faster than appending, after the first hundred commits of a session.
        rc = sqlite3_exec(db, "PRAGMA synchronous=FULL; PRAGMA wal_autocheckpoint=100", nullptr, nullptr,
                          nullptr);
        ok = rc == SQLITE_OK || fail(db, rc, "setting synchronous mode", f);
    }
    if (ok && empty) {
        rc = sqlite3_exec(db, kCreateSchema.c_str(), nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK && sqlite3_get_autocommit(db) == 0)
            sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        ok =
            (rc == SQLITE_OK || fail(db, rc, "creating the schema", f)) && checkSchema(db, empty, version, f);
    }
    out.legacy = ok && version == 1;
    // The integrity check reads no payload: every body is read here.
    if (ok && version == 2) {
        rc = readBodies(db, out.values, out.damaged);
        ok = rc == SQLITE_DONE || fail(db, rc, "reading the stores", f);
    }
    if (!ok) {
        sqlite3_close(db);
        return nullptr;
    }
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    return db;
}

// Copies every value of a set-aside database, of either layout, that still reads into db;
// returns how many. A scan stops at the first damaged page, so the rows past it are read by a
// second scan from the end; a store whose body is damaged keeps the entries that still read.
size_t salvage(const std::string& aside, sqlite3* db) {
    sqlite3* src = nullptr;
    if (sqlite3_open_v2(aside.c_str(), &src, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(src);
        return 0;
    }
    sqlite3_db_config(src, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    // Each table is read in the order of its b-tree, so that a damaged page loses only its rows.
    struct Layout {
        const char* select;
        const char* order;
        const char* reverse;
        size_t keyColumns;  // the leading columns that give a row's place in that order
    };
    const Layout layouts[] = {
        {"SELECT printf('%020d', rowid), owner, store, body FROM stores", "rowid", "rowid DESC", 1},
        {"SELECT owner, store, key, value FROM store_values", "owner, store, key",
         "owner DESC, store DESC, key DESC", 3},
    };
    using Row = std::vector<std::string>;
    std::map<std::pair<std::string, std::string>, std::map<std::string, std::string>> found;
    for (const Layout& l : layouts) {
        std::vector<Row> rows;
        // Rows in the given order up to the first that cannot be read or that stopAt comes after;
        // false when the layout's table cannot be read at all.
        auto scan = [&](const char* order, const Row* stopAt) {
            sqlite3_stmt* s = nullptr;
            if (sqlite3_prepare_v2(src, (std::string(l.select) + " ORDER BY " + order).c_str(), -1, &s,
                                   nullptr) != SQLITE_OK)
                return false;
            {
                Query q(s);
                const int n = sqlite3_column_count(s);
                const auto key = static_cast<std::ptrdiff_t>(l.keyColumns);
                while (q.step() == SQLITE_ROW) {
                    Row r;
                    for (int i = 0; i < n; ++i) r.push_back(q.column(i));
                    if (stopAt && !std::lexicographical_compare(stopAt->begin(), stopAt->begin() + key,
                                                                r.begin(), r.begin() + key))
                        break;
                    rows.push_back(std::move(r));
                }
            }
            sqlite3_finalize(s);
            return true;
        };
        if (!scan(l.order, nullptr)) continue;
        if (!rows.empty()) {
            const Row last = rows.back();
            scan(l.reverse, &last);
        } else {
            scan(l.reverse, nullptr);
        }
        for (Row& r : rows) {
            if (l.keyColumns == 1)
                decodeBody(r[3], found[{r[1], r[2]}]);
            else
                found[{r[0], r[1]}].emplace(std::move(r[2]), std::move(r[3]));
        }
    }
    sqlite3_close(src);

    size_t kept = 0;
    sqlite3_stmt* put = nullptr;
    if (found.empty() || sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK)
        return 0;
    if (sqlite3_prepare_v2(db, kPutStore, -1, &put, nullptr) == SQLITE_OK) {
        std::string body;
        for (const auto& [id, entries] : found) {
            if (entries.empty()) continue;
            encodeBody(entries, body);
            Query q(put);
            if (q.bind(1, id.first) && q.bind(2, id.second) && q.bind(3, body) && q.step() == SQLITE_DONE)
                kept += entries.size();
        }
    }
    sqlite3_finalize(put);
    if (sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        return 0;
    }
    return kept;
}

std::string timestamp() {
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    gmtime_r(&now, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
    return buf;
}

bool present(const std::string& p) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(p, ec));
}

// A database file of zero bytes with no log: SQLite would take it for a new database.
bool zeroLength(const std::string& p) {
    struct stat st {};
    if (stat(p.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_size != 0) return false;
    struct stat wal {};
    return stat((p + "-wal").c_str(), &wal) != 0 || wal.st_size == 0;
}

// Renames the database and its -wal/-shm companions aside; returns the new name, or empty.
std::string setAside(const std::string& file, std::string& why) {
    const std::string base = file + ".corrupt-" + timestamp();
    std::string aside = base;
    for (int n = 2; present(aside) || present(aside + "-wal") || present(aside + "-shm"); ++n)
        aside = base + "-" + std::to_string(n);
    std::error_code ec;
    if (present(file)) {
        fs::rename(file, aside, ec);
        if (ec) {
            why = "cannot move it aside: " + ec.message();
            return {};
        }
    }
    // A stale log must never be replayed onto the fresh database.
    for (const char* suffix : {"-wal", "-shm"}) {
        if (!present(file + suffix)) continue;
        fs::rename(file + suffix, aside + suffix, ec);
        if (ec) {
            why = std::string("cannot move its ") + (suffix + 1) + " file aside: " + ec.message();
            return {};
        }
    }
    return aside;
}

// A name from base that no file of a database (nor its companions) has.
std::string freeName(const std::string& base) {
    std::string name = base;
    for (int n = 2; present(name) || present(name + "-wal") || present(name + "-shm"); ++n)
        name = base + "-" + std::to_string(n);
    return name;
}

// Flushes a file, or the entries of a directory, to the disk.
bool syncPath(const std::string& p) {
    const int fd = ::open(p.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) return false;
    const bool ok = fsync(fd) == 0;
    close(fd);
    return ok;
}

std::string dirOf(const std::string& file) {
    const fs::path p(file);
    return p.has_parent_path() ? p.parent_path().string() : ".";
}

// Writes what db reads to a new file, durably; false with the reason.
bool copyDatabase(sqlite3* db, const std::string& to, std::string& why) {
    sqlite3_stmt* s = nullptr;
    int rc = sqlite3_prepare_v2(db, "VACUUM INTO ?1", -1, &s, nullptr);
    if (rc == SQLITE_OK) {
        sqlite3_bind_text(s, 1, to.c_str(), -1, SQLITE_TRANSIENT);
        rc = sqlite3_step(s);
    }
    sqlite3_finalize(s);
    if (rc != SQLITE_DONE) {
        why = sqlite3_errmsg(db);
        std::error_code ec;
        fs::remove(to, ec);
        return false;
    }
    if (!syncPath(to) || !syncPath(dirOf(to))) {
        why = std::string("cannot sync it: ") + std::strerror(errno);
        return false;
    }
    return true;
}

// Which stores lost what, for a message.
std::string damageText(const std::vector<Damaged>& damaged) {
    std::string out = "damage in ";
    for (size_t i = 0; i < damaged.size(); ++i) {
        const BodyRead& r = damaged[i].read;
        if (i) out += ", ";
        out += "\"" + damaged[i].id.second + "\" of " + damaged[i].id.first + " (";
        if (r.damaged) out += std::to_string(r.damaged) + (r.damaged == 1 ? " value" : " values") + " lost";
        if (r.endLost) out += "its end lost";
        if (!r.damaged && !r.endLost) out += "nothing lost";
        out += ")";
    }
    return out;
}

// Looks beside path, whose open db is of the old layout, for a file of today's layout that an
// older program set aside because it could not read it, that checks out and holds more values
// than db. When there is one, it is put in place of path (the old file kept when it holds values)
// and a message saying so is returned. db is reopened from path in any case it was closed
// (null with the reason in f when that fails); opened says how.
std::string takeBack(sqlite3*& db, const std::string& path, Failure& f, Opened& opened, int busyMs) {
    std::string count;
    if (singleText(db, "SELECT count(*) FROM store_values", count) != SQLITE_OK) return {};
    const size_t current = std::strtoull(count.c_str(), nullptr, 10);
    // Set aside under the name this program gives a file it cannot use: only one that checks out
    // and is of today's layout can have been set aside by an older program.
    const std::string dir = dirOf(path);
    const std::string prefix = fs::path(path).filename().string() + ".corrupt-";
    std::vector<std::string> names;
    std::error_code ec;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        auto ends = [&](std::string_view s) {
            return name.size() >= s.size() && name.compare(name.size() - s.size(), s.size(), s) == 0;
        };
        std::error_code sec;
        if (name.rfind(prefix, 0) == 0 && !ends("-wal") && !ends("-shm") && it->is_regular_file(sec) &&
            !it->is_symlink(sec))
            names.push_back(it->path().string());
    }
    std::sort(names.begin(), names.end());
    std::string best;
    size_t bestValues = current;
    for (const std::string& name : names) {
        Failure ignored;
        Opened candidate;
        sqlite3* src = openChecked(name, Access::ReadOnly, ignored, candidate, busyMs);
        // The most values; of as many, the one set aside last.
        if (src && !candidate.legacy && candidate.values >= bestValues &&
            (candidate.values > bestValues || !best.empty())) {
            best = name;
            bestValues = candidate.values;
        }
        sqlite3_close(src);
    }
    if (best.empty()) return {};

    // A copy in one file, so that one rename puts it in place.
    const std::string taking = path + ".taking";
    for (const char* suffix : {"", "-wal", "-shm", "-journal"}) fs::remove(taking + suffix, ec);
    std::string why;
    {
        Failure ignored;
        Opened candidate;
        sqlite3* src = openChecked(best, Access::ReadOnly, ignored, candidate, busyMs);
        const bool copied = src && copyDatabase(src, taking, why);
        sqlite3_close(src);
        if (!copied) {
            trace("Store database " + best + " could be taken back but cannot be copied (" + why + ").");
            fs::remove(taking, ec);
            return {};
        }
    }
    // Closed, the old file is whole without its log; a log left means another program has it open.
    sqlite3_close(db);
    db = nullptr;
    std::string replaced;
    bool moved = false;
    if (!present(path + "-wal")) {
        if (current > 0) {
            replaced = freeName(path + ".replaced-" + timestamp());
            moved = link(path.c_str(), replaced.c_str()) == 0;
            if (!moved) why = std::strerror(errno);
        } else {
            moved = true;
        }
        if (moved && std::rename(taking.c_str(), path.c_str()) != 0) {
            why = std::strerror(errno);
            if (!replaced.empty()) fs::remove(replaced, ec);
            moved = false;
        }
    } else {
        why = "the database is open in another program";
    }
    if (moved) {
        syncPath(dir);
        for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(best + suffix, ec);
    } else {
        fs::remove(taking, ec);
    }
    db = openChecked(path, Access::ReadWrite, f, opened, busyMs);
    if (!moved) {
        trace("Store database " + best + " could be taken back but cannot be put in place (" + why + ").");
        return {};
    }
    return "Store database " + path + " was of an older layout with " + std::to_string(current) +
           (current == 1 ? " saved value" : " saved values") + "; " + best +
           ", which an older program had set aside, holds " + std::to_string(bestValues) +
           " and was taken back" +
           (replaced.empty() ? "" : " (the older file was kept as " + replaced + ")") + ".";
}

// Keeps a copy of the file of db, then rewrites the damaged bodies with the entries that read;
// returns the message saying so. Without a copy nothing is rewritten and readOnly is set.
std::string repair(sqlite3* db, const std::string& path, const std::vector<Damaged>& damaged,
                   bool& readOnly) {
    const std::string copy = freeName(path + ".damaged-" + timestamp());
    std::string why;
    if (!copyDatabase(db, copy, why)) {
        readOnly = true;
        return "Store database " + path + ": " + damageText(damaged) + "; a copy of it cannot be made (" +
               why + "); saved games can be continued, but progress is not saved.";
    }
    int rc = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    std::string body;
    for (const Damaged& d : damaged) {
        if (rc != SQLITE_OK) break;
        sqlite3_stmt* s = nullptr;
        rc = sqlite3_prepare_v2(db,
                                d.kept.empty() ? "DELETE FROM stores WHERE owner=?1 AND store=?2"
                                               : "UPDATE stores SET body=?3 WHERE owner=?1 AND store=?2",
                                -1, &s, nullptr);
        if (rc != SQLITE_OK) break;
        {
            Query q(s);
            if (!d.kept.empty()) encodeBody(d.kept, body);
            rc = !q.bind(1, d.id.first) || !q.bind(2, d.id.second) || (!d.kept.empty() && !q.bind(3, body))
                     ? SQLITE_TOOBIG
                     : q.step();
        }
        sqlite3_finalize(s);
        if (rc == SQLITE_DONE) rc = SQLITE_OK;
    }
    if (rc == SQLITE_OK) rc = sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    const std::string failed = rc == SQLITE_OK ? "" : sqlite3_errmsg(db);
    if (rc != SQLITE_OK && sqlite3_get_autocommit(db) == 0)
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    return "Store database " + path + ": " + damageText(damaged) +
           "; a copy of the file as it was is kept as " + copy +
           (failed.empty() ? ", and the values that still read were kept."
                           : ", but the damaged stores could not be rewritten yet (" + failed + ").");
}

std::string faultReason(int rc) {
    if (primaryIs(rc, {SQLITE_FULL})) return "the disk is full";
    if (primaryIs(rc, {SQLITE_IOERR})) return "the disk reported an I/O error";
    if (primaryIs(rc, {SQLITE_BUSY, SQLITE_LOCKED})) return "the saved games are locked by another program";
    if (primaryIs(rc, {SQLITE_READONLY})) return "the saved games are read-only";
    return sqlite3_errstr(rc);
}

std::string noticeFor(const std::string& reason) { return "Progress cannot be saved: " + reason + "."; }

}  // namespace

struct StoreManager::Statements {
    sqlite3_stmt* load = nullptr;  // a store's body, or in an old file its keys and values
    sqlite3_stmt* put = nullptr;
    sqlite3_stmt* update = nullptr;  // cheaper than put for a row known to be there
    sqlite3_stmt* drop = nullptr;
    sqlite3_stmt* begin = nullptr;
    sqlite3_stmt* commit = nullptr;
    sqlite3_stmt* rollback = nullptr;

    bool prepare(sqlite3* db, bool legacy) {
        const std::pair<sqlite3_stmt**, const char*> all[] = {
            {&load, legacy ? "SELECT key, value FROM store_values WHERE owner=?1 AND store=?2"
                           : "SELECT body FROM stores WHERE owner=?1 AND store=?2"},
            {&put, legacy ? nullptr : kPutStore},
            {&update, legacy ? nullptr : "UPDATE stores SET body=?3 WHERE owner=?1 AND store=?2"},
            {&drop, legacy ? nullptr : "DELETE FROM stores WHERE owner=?1 AND store=?2"},
            {&begin, "BEGIN IMMEDIATE"},
            {&commit, "COMMIT"},
            {&rollback, "ROLLBACK"},
        };
        for (auto [stmt, sql] : all)
            if (sql && sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, stmt, nullptr) != SQLITE_OK)
                return false;
        return true;
    }
    void finalize() {
        for (sqlite3_stmt** s : {&load, &put, &update, &drop, &begin, &commit, &rollback}) {
            sqlite3_finalize(*s);
            *s = nullptr;
        }
    }
};

StoreManager::StoreManager(const std::string& path) : path_(path), st_(std::make_unique<Statements>()) {
    // Allocation statistics cost a lock per allocation; nothing reads them. Only possible before
    // SQLite's first use in the process, and harmless to try later.
    static const bool quiet [[maybe_unused]] = sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0) == SQLITE_OK;
    if (lockInstance())
        attach(kOpenBusyMs);
    else
        useMemory();
}

StoreManager::~StoreManager() {
    commit();
    closeDb();
    if (lockFd_ >= 0) close(lockFd_);
}

void StoreManager::closeDb() {
    st_->finalize();
    sqlite3_close(db_);
    db_ = nullptr;
}

void StoreManager::attach(int busyMs) {
    const bool retry = opening_;
    const std::string before = recovery_;
    opening_ = false;
    bool busy = false;
    if (openDb(busyMs, busy)) {
        if (st_->prepare(db_, legacy_)) {
            if (retry) {
                if (!readOnly_) notice_ = staticNotice_;
                trace("Store database " + path_ + " could be opened at last; progress is saved.");
            }
            return;
        }
        recovery_ = "Store database " + path_ + " cannot be used (" + sqlite3_errmsg(db_) + ")";
    }
    closeDb();
    readOnly_ = legacy_ = false;
    if (busy) {
        // Tried again at every commit: the stores are read and written once it can be opened.
        opening_ = true;
        notice_ = noticeFor(faultReason(SQLITE_BUSY));
        if (retry) {
            recovery_ = before;
        } else {
            recovery_ += "; the changes are kept and saved as soon as it can be opened.";
            trace(recovery_);
        }
        return;
    }
    useMemory();
}

void StoreManager::useMemory() {
    if (!path_.empty()) {
        if (!refused_) {
            recovery_ += "; stores are kept in memory for this session only and will not be saved.";
            trace(recovery_);
        }
        staticNotice_ = notice_ = refused_ ? noticeFor("another instance is using the saved games")
                                           : noticeFor("the saved games cannot be opened");
    }
    // In memory: durability is moot, and there is nothing to check.
    if (sqlite3_open(":memory:", &db_) != SQLITE_OK ||
        sqlite3_exec(db_, kCreateSchema.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK ||
        !st_->prepare(db_, false)) {
        closeDb();
        const std::string msg = "Stores are unavailable: cannot create an in-memory database.";
        recovery_ = recovery_.empty() ? msg : recovery_ + " " + msg;
        trace(msg);
    }
}

bool StoreManager::lockInstance() {
    if (path_.empty()) return true;
    std::error_code ec;
    const fs::path parent = fs::path(path_).parent_path();
    if (!parent.empty()) fs::create_directories(parent, ec);
    const std::string lock = path_ + ".lock";
    // Never through a symbolic link, and never waiting on something that is not a file.
    constexpr int kFlags = O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK;
    int fd = ::open(lock.c_str(), O_RDWR | O_CREAT | kFlags, 0644);
    int err = errno;
    // A read-only directory, or a lock file of another user: an existing lock file still locks.
    if (fd < 0 && (err == EACCES || err == EPERM || err == EROFS)) {
        fd = ::open(lock.c_str(), O_RDONLY | kFlags);
        err = errno;
    }
    if (fd < 0) {
        // No lock file, and none can be made: the database cannot be written there either.
        if (!present(lock) &&
            (err == ENOENT || err == ENOTDIR || err == EACCES || err == EPERM || err == EROFS))
            return true;
        return cannotLock(lock, err == ELOOP ? "it is a symbolic link" : std::strerror(err));
    }
    struct stat st {};
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        close(fd);
        return cannotLock(lock, "it is not a regular file");
    }
    int rc;
    while ((rc = flock(fd, LOCK_EX | LOCK_NB)) != 0 && errno == EINTR) {
    }
    if (rc == 0) {
        lockFd_ = fd;
        return true;
    }
    err = errno;
    close(fd);
    if (err != EWOULDBLOCK) return cannotLock(lock, std::strerror(err));
    refused_ = true;
    recovery_ = "Store database " + path_ + " is in use by another running instance (lock " + lock +
                "); close it first";
    return false;
}

bool StoreManager::cannotLock(const std::string& lock, const std::string& why) {
    refused_ = true;
    recovery_ = "Store database " + path_ + " cannot be used: its lock file " + lock +
                ", which keeps a second instance away, cannot be taken (" + why + ")";
    return false;
}

bool StoreManager::openDb(int busyMs, bool& busy) {
    if (path_.empty()) return false;
    Failure first;
    Opened opened;
    if (zeroLength(path_))
        first.why = "the file is empty";
    else
        db_ = openChecked(path_, Access::ReadWrite, first, opened, busyMs);
    std::string unconverted;  // why a file of the old layout could not be converted
    if (db_ && opened.legacy && !opened.readOnly) {
        // An older program may have set aside today's file, unable to read it, and started this one.
        if (std::string msg = takeBack(db_, path_, first, opened, busyMs); !msg.empty()) {
            recovery_ = msg;
            trace(msg);
        }
        if (db_ && opened.legacy && !opened.readOnly && convertToStoreRows(db_, unconverted)) {
            sqlite3_close(db_);
            db_ = openChecked(path_, Access::ReadWrite, first, opened, busyMs);
        }
    }
    // A file or directory we may only read: the saves are still there to continue from.
    for (Access a : {Access::ReadOnly, Access::Immutable}) {
        if (db_ || !first.cannotWrite) break;
        Failure again;
        db_ = openChecked(path_, a, again, opened, busyMs);
        if (!db_ && !again.cannotWrite && !again.busy) first = again;
    }
    if (db_) {
        sqlite3_busy_timeout(db_, busyMs_ = kTurnBusyMs);
        legacy_ = opened.legacy;
        if (!opened.readOnly && !legacy_) {
            if (opened.damaged.empty()) return true;
            const std::string msg = repair(db_, path_, opened.damaged, readOnly_);
            recovery_ = recovery_.empty() ? msg : recovery_ + " " + msg;
            if (readOnly_) staticNotice_ = notice_ = noticeFor("damaged saved games could not be copied");
            trace(msg);
            return true;
        }
        readOnly_ = true;
        if (opened.readOnly) {
            staticNotice_ = notice_ = noticeFor("the saved games are read-only");
            recovery_ = "Store database " + path_ +
                        " can only be read; saved games can be continued, but progress "
                        "is not saved.";
            if (!opened.damaged.empty()) recovery_ += " It has " + damageText(opened.damaged) + ".";
        } else {
            staticNotice_ = notice_ = noticeFor("the saved games could not be brought up to date");
            recovery_ = "Store database " + path_ + " could not be brought up to date (" + unconverted +
                        "); saved games can be continued, but progress is not saved.";
        }
        trace(recovery_);
        return true;
    }
    if (first.busy) {
        // Another program holds the database: it may well be healthy, so it stays where it is.
        busy = true;
        recovery_ = "Store database " + path_ + " is in use (" + first.why + ")";
        return false;
    }
    const bool existed = present(path_) || present(path_ + "-wal");
    if (!existed || first.cannotWrite) {
        recovery_ = "Store database " + path_ + " cannot be opened (" + first.why + ")";
        return false;
    }
    std::string why;
    const std::string aside = setAside(path_, why);
    if (aside.empty()) {
        recovery_ = "Store database " + path_ + " cannot be used (" + first.why + ") and " + why;
        return false;
    }
    Failure fresh;
    db_ = openChecked(path_, Access::ReadWrite, fresh, opened, busyMs);
    if (!db_ || opened.readOnly) {
        if (opened.readOnly) fresh.why = "it opens read-only";
        sqlite3_close(db_);
        db_ = nullptr;
        recovery_ = "Store database " + path_ + " could not be used (" + first.why + ") and was moved to " +
                    aside + ", but a fresh one cannot be created (" + fresh.why + ")";
        return false;
    }
    sqlite3_busy_timeout(db_, busyMs_ = kTurnBusyMs);
    const size_t kept = first.foreign ? 0 : salvage(aside, db_);
    recovery_ = "Store database " + path_ + " could not be used (" + first.why + "); it was moved to " +
                aside + " and a fresh one was started" +
                (first.foreign ? " (its data is not saved games, so nothing was taken over)."
                 : kept == 0   ? " (none of its saved values could be read)."
                               : ", keeping the " + std::to_string(kept) + " saved " +
                                   (kept == 1 ? "value" : "values") + " that could still be read.");
    trace(recovery_);
    return true;
}

void StoreManager::commitFailed(int rc, const std::string& what) {
    if (db_ && sqlite3_get_autocommit(db_) == 0) {
        Query q(st_->rollback);
        q.step();
    }
    notice_ = noticeFor(faultReason(rc));
    if (failing_) return;  // said once until a commit succeeds again
    failing_ = true;
    recovery_ =
        "Store commit failed (" + what + "); the changes are kept and saved as soon as a commit succeeds.";
    trace(recovery_);
}

int StoreManager::load(const StoreId& id, Entries& out, bool& found) {
    Query q(st_->load);
    if (!q.bind(1, id.first) || !q.bind(2, id.second)) return SQLITE_TOOBIG;
    int rc;
    if (legacy_) {
        while ((rc = q.step()) == SQLITE_ROW) out.emplace(q.column(0), q.column(1));
        return rc;
    }
    rc = q.step();
    if (rc != SQLITE_ROW) return rc;
    found = true;
    decodeBody(q.view(0), out);  // damage is reported when the database is opened
    return q.step();
}

StoreManager::Stores::iterator StoreManager::contents(const std::string& o, const std::string& n,
                                                      int* error) {
    // A turn's writes mostly go to one store.
    if (last_ != stores_.end() && last_->first.first == o && last_->first.second == n) return last_;
    const StoreId id(o, n);
    auto it = stores_.find(id);
    if (it != stores_.end()) return last_ = it;
    if (opening_) {
        // Its saved entries are read once the database can be opened.
        if (error) *error = SQLITE_BUSY;
        return stores_.end();
    }
    Entries entries;
    bool found = false;
    if (db_)
        if (const int rc = load(id, entries, found); rc != SQLITE_DONE) {
            // Not kept: a store not read must never be written back as if it were empty.
            trace(std::string("Store read failed: ") + sqlite3_errmsg(db_));
            if (error) *error = rc;
            return stores_.end();
        }
    it = stores_.emplace(id, Contents{std::move(entries), 0, found}).first;
    if (auto p = unread_.find(id); p != unread_.end()) {
        // Writes made while it could not be read, in their order.
        Entries& e = it->second.entries;
        for (auto& [k, v] : p->second.keys) {
            if (v)
                e.insert_or_assign(k, std::move(*v));
            else
                e.erase(k);
        }
        changed(it, p->second.changes);
        unread_.erase(p);
    }
    return last_ = it;
}

void StoreManager::changed(Stores::iterator it, size_t n) {
    if (it->second.changes == 0) dirty_.push_back(it);
    it->second.changes += n;
}

std::optional<std::string> StoreManager::read(const std::string& o, const std::string& n,
                                              const std::string& k) {
    if (auto it = contents(o, n); it != stores_.end()) {
        const Entries& e = it->second.entries;
        if (auto found = e.find(k); found != e.end()) return found->second;
    } else if (auto p = unread_.find(StoreId(o, n)); p != unread_.end()) {
        if (auto found = p->second.keys.find(k); found != p->second.keys.end()) return found->second;
    }
    return std::nullopt;
}

void StoreManager::write(const std::string& o, const std::string& n, const std::string& k, const Value* v) {
    auto it = contents(o, n);
    if (it == stores_.end()) {
        Pending& p = unread_[StoreId(o, n)];
        p.keys.insert_or_assign(k, v ? std::optional<std::string>(encodeValue(*v)) : std::nullopt);
        ++p.changes;
        return;
    }
    if (v)
        encodeInto(it->second.entries.try_emplace(k).first->second, *v);  // in the old value's buffer
    else
        it->second.entries.erase(k);
    changed(it);
}

void StoreManager::clearStore(const std::string& o, const std::string& n) {
    const StoreId id(o, n);
    auto it = stores_.find(id);
    size_t changes = 1;
    if (it == stores_.end()) {
        // What it held no longer matters.
        if (auto p = unread_.find(id); p != unread_.end()) {
            changes += p->second.changes;
            unread_.erase(p);
        }
        it = stores_.emplace(id, Contents()).first;
    }
    it->second.entries.clear();
    changed(it, changes);
}

std::vector<std::string> StoreManager::list(const std::string& o, const std::string& n) {
    std::vector<std::string> keys;
    if (auto it = contents(o, n); it != stores_.end()) {
        for (const auto& [k, v] : it->second.entries)
            if (decodeValue(v)) keys.push_back(k);  // malformed values read as absent
    } else if (auto p = unread_.find(StoreId(o, n)); p != unread_.end()) {
        for (const auto& [k, v] : p->second.keys)
            if (v) keys.push_back(k);
    }
    return keys;
}

bool StoreManager::flush(int busyMs) {
    if (!pending()) return true;
    if (opening_) attach(busyMs);
    if (!db_ || readOnly_ || opening_) return false;
    if (busyMs != busyMs_) sqlite3_busy_timeout(db_, busyMs_ = busyMs);
    int rc;
    {
        Query q(st_->begin);
        rc = q.step();
    }
    if (rc != SQLITE_DONE) {
        commitFailed(rc, std::string("begin: ") + sqlite3_errmsg(db_));
        return false;
    }
    // Stores written while they could not be read must be read now.
    while (rc == SQLITE_DONE && !unread_.empty()) {
        const StoreId id = unread_.begin()->first;
        if (contents(id.first, id.second, &rc) == stores_.end()) break;
    }
    for (size_t i = 0; rc == SQLITE_DONE && i < dirty_.size(); ++i) {
        const StoreId& id = dirty_[i]->first;
        const Contents& c = dirty_[i]->second;
        if (!c.entries.empty()) encodeBody(c.entries, body_);
        // A row known to be there is updated; should it be gone after all, it is inserted.
        auto run = [&](sqlite3_stmt* stmt) {
            Query q(stmt);
            return !q.bind(1, id.first) || !q.bind(2, id.second) || (!c.entries.empty() && !q.bind(3, body_))
                       ? SQLITE_TOOBIG
                       : q.step();
        };
        if (c.entries.empty())
            rc = run(st_->drop);
        else if (!c.saved || ((rc = run(st_->update)) == SQLITE_DONE && sqlite3_changes(db_) == 0))
            rc = run(st_->put);
    }
    if (rc != SQLITE_DONE) {
        commitFailed(rc, std::string("write: ") + sqlite3_errmsg(db_));
        return false;
    }
    if (fault_ != StoreFault::None) {
        rc = fault_ == StoreFault::DiskFull  ? SQLITE_FULL
             : fault_ == StoreFault::IoError ? SQLITE_IOERR
                                             : SQLITE_BUSY;
        commitFailed(rc, std::string("commit: ") + sqlite3_errstr(rc) + " (injected)");
        return false;
    }
    {
        Query q(st_->commit);
        rc = q.step();
    }
    if (rc != SQLITE_DONE) {
        commitFailed(rc, std::string("commit: ") + sqlite3_errmsg(db_));
        return false;
    }
    for (Stores::iterator it : dirty_) {
        it->second.changes = 0;
        it->second.saved = !it->second.entries.empty();
    }
    dirty_.clear();
    if (failing_) trace("Store commit succeeded again; progress is saved.");
    failing_ = false;
    notice_ = staticNotice_;
    ++commits_;
    return true;
}

void StoreManager::commit() { flush(kTurnBusyMs); }

bool StoreManager::commitFinal() {
    flush(kOpenBusyMs);
    return !pending();
}

std::vector<StoreManager::Unsaved> StoreManager::unsavedStores() const {
    std::vector<Unsaved> stores;
    for (Stores::iterator it : dirty_)
        stores.push_back({it->first.first, it->first.second, it->second.changes});
    for (const auto& [id, p] : unread_) stores.push_back({id.first, id.second, p.changes});
    std::sort(stores.begin(), stores.end(), [](const Unsaved& a, const Unsaved& b) {
        return std::tie(a.owner, a.name) < std::tie(b.owner, b.name);
    });
    return stores;
}

std::string StoreManager::unsaved() const {
    std::string out;
    for (const Unsaved& u : unsavedStores()) {
        if (!out.empty()) out += ", ";
        out += std::to_string(u.changes) + (u.changes == 1 ? " change" : " changes") + " to \"" + u.name +
               "\" of " + u.owner;
    }
    return out;
}

std::string StoreManager::defaultDir() {
    auto env = [](const char* name) -> std::string {
        const char* v = std::getenv(name);
        return v ? v : "";
    };
    if (std::string d = env("VANDREL_DATA_DIR"); !d.empty()) return d;
    if (std::string x = env("XDG_DATA_HOME"); !x.empty() && x[0] == '/') return x + "/vandrel";
    std::string home = env("HOME");
    if (home.empty())
        if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) home = pw->pw_dir;
    if (home.empty()) home = ".";
    return home + "/.local/share/vandrel";
}

}  // namespace platform
