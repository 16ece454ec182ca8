#include "platform/store.hpp"

#include <fcntl.h>
#include <pwd.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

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

// A store's body: <key length>:<key><value length>:<value> per entry, in key order.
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

// Adds the entries of a body to out, keeping an entry already there; returns how many entries
// the body held up to its end or to the first that is malformed (ok is then false).
size_t parseBody(std::string_view body, std::map<std::string, std::string>& out, bool& ok) {
    size_t n = 0;
    std::string_view key, value;
    while (!body.empty()) {
        if (!takeField(body, key) || !takeField(body, value)) {
            ok = false;
            return n;
        }
        out.emplace(key, value);
        ++n;
    }
    ok = true;
    return n;
}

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
        // Writes the store gathered so far.
        auto flushStore = [&] {
            if (body.empty()) return SQLITE_DONE;
            Query q(put);
            if (!q.bind(1, owner) || !q.bind(2, store) || !q.bind(3, body)) return SQLITE_TOOBIG;
            const int rc = q.step();
            body.clear();
            return rc;
        };
        int step = SQLITE_DONE;
        while (step == SQLITE_DONE && (rc = in.step()) == SQLITE_ROW) {
            if (in.view(0) != owner || in.view(1) != store) {
                step = flushStore();
                owner = in.column(0);
                store = in.column(1);
            }
            appendField(body, in.column(2));
            appendField(body, in.column(3));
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

// How a database opened.
struct Opened {
    bool readOnly = false;    // it can only be read
    bool legacy = false;      // it still holds one row per value: it is read-only or could not be converted
    std::string unconverted;  // why a writable one could not be converted
};

// Opens a database file ready for use, or returns null with the reason. A file that fails the
// checks is left as it was found; one of the old layout is converted when it can be written.
sqlite3* openChecked(const std::string& file, Access access, Failure& f, Opened& out) {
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
        sqlite3_busy_timeout(db, kOpenBusyMs);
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
    if (ok && version == 1) {
        out.legacy = readOnly || !convertToStoreRows(db, out.unconverted);
        ok = out.legacy || checkSchema(db, empty, version, f);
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
// second scan from the end; a store whose body is damaged part-way keeps the entries before.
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
            bool whole = false;
            if (l.keyColumns == 1)
                parseBody(r[3], found[{r[1], r[2]}], whole);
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
            body.clear();
            for (const auto& [k, v] : entries) {
                appendField(body, k);
                appendField(body, v);
            }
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
    if (lockInstance() && openDb()) {
        if (st_->prepare(db_, legacy_)) return;
        recovery_ = "Store database " + path_ + " cannot be used (" + sqlite3_errmsg(db_) + ")";
    }
    closeDb();
    readOnly_ = legacy_ = false;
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

bool StoreManager::lockInstance() {
    if (path_.empty()) return true;
    std::error_code ec;
    const fs::path parent = fs::path(path_).parent_path();
    if (!parent.empty()) fs::create_directories(parent, ec);
    const std::string lock = path_ + ".lock";
    lockFd_ = ::open(lock.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    // A read-only directory: an existing lock file still locks; without one the database can
    // only be read anyway.
    if (lockFd_ < 0) lockFd_ = ::open(lock.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (lockFd_ < 0) return true;
    if (flock(lockFd_, LOCK_EX | LOCK_NB) == 0) return true;
    const int err = errno;
    close(lockFd_);
    lockFd_ = -1;
    if (err != EWOULDBLOCK) return true;
    refused_ = true;
    recovery_ = "Store database " + path_ + " is in use by another running instance (lock " + lock + ")";
    return false;
}

bool StoreManager::openDb() {
    if (path_.empty()) return false;
    Failure first;
    Opened opened;
    if (zeroLength(path_))
        first.why = "the file is empty";
    else
        db_ = openChecked(path_, Access::ReadWrite, first, opened);
    // A file or directory we may only read: the saves are still there to continue from.
    for (Access a : {Access::ReadOnly, Access::Immutable}) {
        if (db_ || !first.cannotWrite) break;
        Failure again;
        db_ = openChecked(path_, a, again, opened);
        if (!db_ && !again.cannotWrite && !again.busy) first = again;
    }
    if (db_) {
        sqlite3_busy_timeout(db_, busyMs_ = kTurnBusyMs);
        legacy_ = opened.legacy;
        if (!opened.readOnly && !legacy_) return true;
        readOnly_ = true;
        if (opened.readOnly) {
            staticNotice_ = notice_ = noticeFor("the saved games are read-only");
            recovery_ = "Store database " + path_ +
                        " can only be read; saved games can be continued, but progress "
                        "is not saved.";
        } else {
            staticNotice_ = notice_ = noticeFor("the saved games could not be brought up to date");
            recovery_ = "Store database " + path_ + " could not be brought up to date (" +
                        opened.unconverted + "); saved games can be continued, but progress is not saved.";
        }
        trace(recovery_);
        return true;
    }
    if (first.busy) {
        // Another program holds the database: it may well be healthy, so it stays where it is.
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
    db_ = openChecked(path_, Access::ReadWrite, fresh, opened);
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
    bool whole = false;
    const size_t n = parseBody(q.view(0), out, whole);
    if (!whole)
        trace("Store \"" + id.second + "\" of " + id.first + " is damaged after its first " +
              std::to_string(n) + (n == 1 ? " value" : " values") + "; the rest of it cannot be read.");
    return q.step();
}

StoreManager::Stores::iterator StoreManager::contents(const std::string& o, const std::string& n,
                                                      int* error) {
    // A turn's writes mostly go to one store.
    if (last_ != stores_.end() && last_->first.first == o && last_->first.second == n) return last_;
    const StoreId id(o, n);
    auto it = stores_.find(id);
    if (it != stores_.end()) return last_ = it;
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
    if (!db_ || readOnly_) return false;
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
        const auto& [id, c] = *dirty_[i];
        body_.clear();
        for (const auto& [k, v] : c.entries) {
            appendField(body_, k);
            appendField(body_, v);
        }
        // A row known to be there is updated; should it be gone after all, it is inserted.
        auto run = [&](sqlite3_stmt* stmt) {
            Query q(stmt);
            return !q.bind(1, id.first) || !q.bind(2, id.second) || (!body_.empty() && !q.bind(3, body_))
                       ? SQLITE_TOOBIG
                       : q.step();
        };
        if (body_.empty())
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
