// Named local key-value stores, one SQLite database, committed once per turn.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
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

// A store is saved as one row whose body holds all its entries in key order, each as
// <key length>:<key><value length>:<encoded value>, lengths in decimal (key "a" = true is 1:a2:b1),
// then a table of the entries: '#', per entry its byte length (LEB128) and Adler-32 checksum (4
// bytes, little-endian), then the table's byte length and the checksum of the table and that
// length (4 bytes each, little-endian). The table lets a reader check every entry and step over a damaged
// one; a reader that knows only the entries stops at the '#'. A body without a table that checks
// (older bodies have none) is read entry by entry up to its end or its first malformed entry.
using BodyEntries = std::map<std::string, std::string>;  // key -> encoded value
void encodeBody(const BodyEntries& entries, std::string& out);
struct BodyRead {
    size_t read = 0;       // entries read (an entry already in out counts too)
    size_t damaged = 0;    // entries the table gives whose bytes do not check
    bool endLost = false;  // read without a table, up to bytes that do not read
    bool intact = true;    // every byte as written: nothing damaged, nothing left unread
};
// Adds the entries of a body to out, keeping an entry already there.
BodyRead decodeBody(std::string_view body, BodyEntries& out);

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

// How a commit can fail, for the test hook that makes commits fail at the store's boundary.
enum class StoreFault { None, DiskFull, IoError, Locked };

class StoreManager {
public:
    // path: the database file; empty: an in-memory database (nothing durable). A file-backed
    // manager first takes an advisory lock on path + ".lock"; when another process holds it, or
    // the lock file cannot be taken (a symbolic link, one that cannot be opened, not a regular
    // file), the database is left alone and refused() is true. Every body is checked on opening:
    // a damaged one is rewritten with the entries that still read, after a copy of the file is
    // kept as path + ".damaged-<time>" (without a copy the database is used read-only). A
    // database held by another program is opened at a later commit; its stores read as empty
    // until then, and the writes made meanwhile are kept and go on top of what it holds.
    // A file of the old layout may have been started by an older program that set today's file
    // aside as path + ".corrupt-<time>", unable to read it: a file of that name that checks out,
    // is of today's layout and holds more values is put back in its place (the old one kept as
    // path + ".replaced-<time>" when it holds values), and recoveryMessage() says so.
    explicit StoreManager(const std::string& path);
    ~StoreManager();
    StoreManager(const StoreManager&) = delete;
    StoreManager& operator=(const StoreManager&) = delete;

    Store open(const std::string& owner, const std::string& name) { return Store(*this, owner, name); }
    // A store's saved content is read once and then kept in memory, where writes change it at
    // once. A commit writes the body of every changed store in one durable transaction (a store
    // left empty loses its row). A commit that fails keeps the changes for the next commit;
    // reads see them meanwhile.
    // A busy database is waited for at most a few milliseconds, as is one that could not be
    // opened yet because another program held it. The destructor commits.
    void commit();
    // The last try before the program ends: waits up to two seconds for a busy database.
    // True when nothing is left unsaved.
    bool commitFinal();
    bool pending() const { return !dirty_.empty() || !unread_.empty(); }
    // What could not be saved, e.g. `3 changes to "save" of 5`; empty when nothing is pending.
    std::string unsaved() const;
    // The same as a list: each store with changes not saved, in (owner, name) order.
    struct Unsaved {
        std::string owner, name;
        size_t changes;
    };
    std::vector<Unsaved> unsavedStores() const;
    // For the player: "Progress cannot be saved: <reason>." while saving fails or cannot
    // happen (read-only or unopenable database); else empty.
    const std::string& notice() const { return notice_; }
    // A message when the database had to be set aside (corrupt or unreadable), had damaged
    // bodies, was taken back from where an older program had set it aside, is used read-only, is
    // held by another program, could not be opened at all (stores then live in memory only), or
    // a commit failed; else empty.
    const std::string& recoveryMessage() const { return recovery_; }
    const std::string& path() const { return path_; }
    uint64_t commits() const { return commits_; }
    bool readOnly() const { return readOnly_; }
    // The start is refused: another running instance holds the lock beside the database, or the
    // lock file cannot be taken; recoveryMessage() says which.
    bool refused() const { return refused_; }

    // Test hook: every commit from now on fails as with the given fault (None: commits work).
    void injectCommitFault(StoreFault f) { fault_ = f; }

    // Default location: $VANDREL_DATA_DIR, else $XDG_DATA_HOME/vandrel, else ~/.local/share/vandrel.
    static std::string defaultDir();

private:
    friend class Store;
    using StoreId = std::pair<std::string, std::string>;
    // Key -> encoded value, kept byte for byte even when malformed.
    using Entries = BodyEntries;
    // A store as it reads now: its saved entries with the writes not yet committed applied.
    struct Contents {
        Entries entries;
        size_t changes = 0;  // writes since the last commit that saved them
        bool saved = false;  // known to have a row in the database
    };
    using Stores = std::map<StoreId, Contents>;
    // Writes to a store whose saved entries could not be read yet (a clear makes them moot).
    struct Pending {
        std::map<std::string, std::optional<std::string>> keys;  // nullopt: removed
        size_t changes = 0;
    };

    std::optional<std::string> read(const std::string& o, const std::string& n, const std::string& k);
    void write(const std::string& o, const std::string& n, const std::string& k,
               const Value* v);  // null: remove
    void clearStore(const std::string& o, const std::string& n);
    std::vector<std::string> list(const std::string& o, const std::string& n);
    // The store, its saved entries read from the database the first time; end (with the SQLite
    // result code in *error) when they cannot be read.
    Stores::iterator contents(const std::string& o, const std::string& n, int* error = nullptr);
    int load(const StoreId& id, Entries& out, bool& found);
    void changed(Stores::iterator it, size_t n = 1);
    bool lockInstance();
    bool cannotLock(const std::string& lock, const std::string& why);
    // Opens the database and readies the statements; a database held by another program leaves
    // opening_ set, else stores that cannot be opened live in memory.
    void attach(int busyMs);
    void useMemory();
    // busy: it failed because another program holds the database.
    bool openDb(int busyMs, bool& busy);
    bool flush(int busyMs);
    void commitFailed(int rc, const std::string& what);

    struct Statements;
    void closeDb();

    std::string path_;
    sqlite3* db_ = nullptr;
    std::unique_ptr<Statements> st_;
    Stores stores_;                          // the stores read so far
    Stores::iterator last_ = stores_.end();  // the one used last
    std::vector<Stores::iterator> dirty_;    // those with changes, in the order of their first one
    std::map<StoreId, Pending> unread_;
    std::string body_;      // a store's body as it is written
    bool failing_ = false;  // a commit failed and has not been followed by a good one
    bool readOnly_ = false;
    bool legacy_ = false;  // an old file of one row per value, only read (it could not be converted)
    bool refused_ = false;
    bool opening_ = false;  // the database was held by another program: opened at a later commit
    int lockFd_ = -1;
    int busyMs_ = -1;
    StoreFault fault_ = StoreFault::None;
    std::string recovery_, notice_, staticNotice_;
    uint64_t commits_ = 0;
};

}  // namespace platform
