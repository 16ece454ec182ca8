// Named local key-value stores, one SQLite database, committed once per turn.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

struct sqlite3;

namespace platform {

using Scalar = std::variant<bool, int32_t, double, std::string>;
using List = std::vector<Scalar>;
using Value = std::variant<bool, int32_t, double, std::string, List>;

// Encoding of values in the database (also used by tests of malformed values).
// One type tag, then the payload:
//   b0 / b1          Boolean false / true
//   i<decimal>       32-bit integer, e.g. i-12
//   r<decimal>       real, shortest form that reads back exactly, e.g. r0.5, r1e+30, rinf
//   t<bytes>         text: every byte after the tag, verbatim (any bytes, newlines, separators)
//   l<items>         list: each item is <byte length>:<scalar encoding>, e.g. [true,5,"i5"]
//                    is l2:b12:i53:ti5; lists hold scalars only
// decodeValue returns nullopt for anything else (unknown tag, bad number, short or trailing
// list bytes, a list inside a list).
std::string encodeValue(const Value& v);
std::optional<Value> decodeValue(const std::string& s);
// Human-readable and stable (the headless player compares against it):
//   true / false; integers in decimal (12, -3); reals always with a point or an exponent
//   (0.5, 2.0, 1e+30, inf, nan); texts in double quotes with \" \\ \n \r \t escaped and
//   other control bytes as \xHH ("main1"); lists as [item,item] without spaces
//   ([true,1,"i4"], []).
std::string describeValue(const Value& v);

class StoreManager;

// A store is identified by its owner (a game's catalogue number as text, or "launcher")
// together with its name. Handles are cheap; all of them write through the manager.
class Store {
public:
    Store(StoreManager& m, std::string owner, std::string name)
        : m_(&m), owner_(std::move(owner)), name_(std::move(name)) {}
    std::optional<Value> get(const std::string& key) const;
    void set(const std::string& key, const Value& v);
    void remove(const std::string& key);
    void clear();
    std::vector<std::string> keys() const;
    bool empty() const { return keys().empty(); }
    const std::string& owner() const { return owner_; }
    const std::string& name() const { return name_; }

    // Typed readers: a value of another type reads as absent.
    std::optional<bool> getBool(const std::string& key) const;
    std::optional<int32_t> getInt(const std::string& key) const;
    std::optional<double> getReal(const std::string& key) const;  // int or real
    std::optional<std::string> getText(const std::string& key) const;
    std::optional<List> getList(const std::string& key) const;

private:
    StoreManager* m_;
    std::string owner_, name_;
};

class StoreManager {
public:
    // path: the database file; empty: an in-memory database (nothing durable).
    explicit StoreManager(const std::string& path);
    ~StoreManager();
    StoreManager(const StoreManager&) = delete;
    StoreManager& operator=(const StoreManager&) = delete;

    Store open(const std::string& owner, const std::string& name) { return Store(*this, owner, name); }
    // Commits the writes of this turn in one durable transaction; nothing written, nothing done.
    // The destructor commits what is pending.
    void commit();
    // A message when the database had to be set aside (corrupt or unreadable), could not be
    // opened at all (stores then live in memory only), or a write failed; else empty.
    const std::string& recoveryMessage() const { return recovery_; }
    const std::string& path() const { return path_; }
    uint64_t commits() const { return commits_; }

    // Default location: $VANDREL_DATA_DIR, else $XDG_DATA_HOME/vandrel, else ~/.local/share/vandrel.
    static std::string defaultDir();

private:
    friend class Store;
    std::optional<std::string> read(const std::string& o, const std::string& n, const std::string& k);
    void write(const std::string& o, const std::string& n, const std::string& k, const std::string* v);
    void clearStore(const std::string& o, const std::string& n);
    std::vector<std::string> list(const std::string& o, const std::string& n);
    bool openDb();
    void beginIfNeeded();
    void failWrite(const char* what);

    struct Statements;
    void closeDb();

    std::string path_;
    sqlite3* db_ = nullptr;
    std::unique_ptr<Statements> st_;
    bool inTxn_ = false;
    bool failing_ = false;  // a write failed and has not been followed by a good commit
    std::string recovery_;
    uint64_t commits_ = 0;
};

}  // namespace platform
