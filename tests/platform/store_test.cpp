/*
 * Exercises the store layer against real SQLite files in temporary directories: value encoding,
 * typed reads, commits, conversion of an older file layout, and recovery from damage, locks, full
 * disks and competing processes. The usual path is to let one manager write, end its scope, change
 * the file or its surroundings with raw SQL or bytes, then open a second manager and compare
 * values, messages and file names. Scopes matter, because several tests leave the last save to the
 * manager's destructor. Cases that need a resource limit, another user, a second process or a
 * sudden death run in a forked child.
 */
#include "platform/store.hpp"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <map>
#include <random>
#include <set>

#include "platform/runtime.hpp"

namespace platform {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

// A fresh directory per test, removed afterwards.
class TempDir {
public:
    // mkdtemp replaces the six X characters in place, so it needs the string's own writable
    // buffer, and the path is stored only after that call. On failure the constructor throws
    // before dir_ is set, and no destructor runs that could delete anything.
    TempDir() {
        std::string tmpl = (fs::temp_directory_path() / "store-test-XXXXXX").string();
        if (!mkdtemp(tmpl.data())) throw std::runtime_error("mkdtemp failed");
        dir_ = tmpl;
    }
    // The error_code overload keeps remove_all from throwing out of a destructor. A directory that
    // cannot be fully removed is therefore left behind without failing the test. Tests that change
    // its mode have to restore it first.
    ~TempDir() {
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    std::string file(const std::string& name) const { return (dir_ / name).string(); }
    const fs::path& path() const { return dir_; }

private:
    fs::path dir_;
};

// Collects trace lines while alive.
class TraceCapture {
public:
    // The sink holds a pointer to this object, so the object must stay where it was built. The
    // tests declare it before their StoreManager, which makes it outlive the manager and still
    // receive what the manager's destructor traces.
    TraceCapture() {
        setTraceSink([this](const std::string& m) { lines.push_back(m); });
    }
    // Clears the sink instead of restoring an earlier one, so captures cannot be nested: when an
    // inner one ended, the outer one would stop receiving lines.
    ~TraceCapture() { setTraceSink(nullptr); }
    std::vector<std::string> lines;
};

// A file that does not exist reads as an empty string, with no error. The corruption test relies
// on this when it reads a "-wal" companion that may not be there.
std::string readFile(const std::string& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Truncation makes the file exactly as long as the given bytes. Binary mode and the string's own
// length let NUL and newline bytes through unchanged, which the damage tests need to put back a
// database with one page altered.
void writeFile(const std::string& p, const std::string& bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// The standard fixes the output sequence of mt19937 for a given seed, so the same n and seed give
// the same bytes on each run and a failure can be repeated. Each character takes the low eight
// bits of one output.
std::string garbage(size_t n, unsigned seed) {
    std::mt19937 rng(seed);
    std::string s(n, '\0');
    for (char& c : s) c = static_cast<char>(rng());
    return s;
}

// Files in dir whose name starts with prefix.
std::vector<std::string> filesStartingWith(const fs::path& dir, const std::string& prefix) {
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(dir)) {
        const std::string name = e.path().filename().string();
        if (name.rfind(prefix, 0) == 0) out.push_back(e.path().string());
    }
    // Directory order is unspecified. Sorting also puts a database ahead of its companions,
    // because "x" sorts before "x-shm" and "x-wal", so callers can take element 0 as the main
    // file.
    std::sort(out.begin(), out.end());
    return out;
}

// Runs SQL on a database file directly, outside the manager.
void rawSql(const std::string& file, const std::string& sql) {
    // The ASSERT macros return from this helper only, not from the test that called it; the test
    // goes on with a failure recorded. The SQL may hold several statements, but it ends at the
    // first NUL byte, so arbitrary bytes have to go through blob().
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    char* err = nullptr;
    const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &err);
    // The message is copied before SQLite's buffer is freed, and the connection is closed before
    // the result is asserted. An early return therefore leaks nothing and leaves no connection
    // open. If this was the last connection in WAL mode, closing it also moves the log into the
    // main file.
    const std::string msg = err ? err : "";
    sqlite3_free(err);
    sqlite3_close(db);
    ASSERT_EQ(rc, SQLITE_OK) << msg;
}

// The first column of the first row of a query on a database file, as bytes; "<none>" without a row.
std::string rawQuery(const std::string& file, const std::string& sql) {
    sqlite3* db = nullptr;
    std::string out = "<error>";
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &s, nullptr) == SQLITE_OK) {
            const int rc = sqlite3_step(s);
            if (rc == SQLITE_ROW) {
                // SQLite returns a null pointer for a zero-length blob as well as for NULL, and
                // both become "". Numbers are converted to text, so a user_version of 2 comes back
                // as "2". The bytes belong to the statement and must be copied before it is
                // finalized.
                const void* p = sqlite3_column_blob(s, 0);
                out = p ? std::string(static_cast<const char*>(p),
                                      static_cast<size_t>(sqlite3_column_bytes(s, 0)))
                        : "";
            } else if (rc == SQLITE_DONE) {
                out = "<none>";
            }
        }
        // The statement has to go before the connection, since sqlite3_close refuses to close
        // while one is open. Finalizing a null statement, as after a failed prepare, does nothing.
        sqlite3_finalize(s);
    }
    sqlite3_close(db);
    return out;
}

// bytes as an SQL blob literal.
std::string blob(const std::string& bytes) {
    static const char hex[] = "0123456789abcdef";
    std::string out = "X'";
    // The loop variable is unsigned so that bytes from 0x80 up give indexes 0 to 15 and not
    // negative ones. Byte 0xfe gives hex[15] and hex[14], so it is written as "fe"; the string
    // "b1" becomes X'6231'.
    for (unsigned char c : bytes) {
        out += hex[c >> 4];
        out += hex[c & 0xf];
    }
    return out + "'";
}

// A little-endian 32-bit number at the start of bytes.
uint32_t le32(const std::string& bytes) {
    // The caller must pass at least four bytes. The cast to unsigned char stops bytes from 0x80 up
    // from being sign-extended over the higher ones. Bytes 2c 01 00 00 give 44 + (1 << 8) = 300.
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v |= uint32_t(static_cast<unsigned char>(bytes[i])) << (8 * i);
    return v;
}

// Waits for a forked child and returns its wait status.
int waitChild(pid_t pid) {
    int status = 0;
    // A signal can interrupt waitpid before the child has ended; only that case is retried. The
    // result is the raw status, which callers must take apart with WIFEXITED, WIFSIGNALED and the
    // related macros.
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return status;
}

// Shared by the encoding test and the reopen test, which derives its keys from the positions. Many
// texts look like encodings, such as "b1" or "l2:b1", to show that a text is never read as another
// type. The s suffix keeps embedded NULs: "nul\0byte"s has 8 bytes, where a plain literal would
// end after 3. NaN is left out because it does not compare equal to itself.
const std::vector<Value>& sampleValues() {
    static const std::vector<Value> values = {
        false,
        true,
        int32_t{0},
        int32_t{-1},
        int32_t{42},
        std::numeric_limits<int32_t>::min(),
        std::numeric_limits<int32_t>::max(),
        0.0,
        0.5,
        -2.0,
        0.1,
        1e300,
        5e-324,
        std::numeric_limits<double>::infinity(),
        -std::numeric_limits<double>::infinity(),
        ""s,
        "main1"s,
        "b1"s,
        "i5"s,
        "l2:b1"s,
        "with:colons:and,commas"s,
        "line1\nline2\r\n"s,
        "nul\0byte"s,
        "quote\" back\\slash"s,
        "\xc3\xbcnicode and \xff\xfe invalid"s,
        List{},
        List{true, true, int32_t{5}, "i5"s},
        List{"a:b"s, "3:tb"s, ""s, "\n"s, "l1:t"s},
        List{int32_t{-7}, 0.25, false, "x\0y"s},
        List{List::value_type("1:b1"s)},
    };
    return values;
}

// A value is written as a type letter and its text; a list is an "l" followed by its elements,
// each behind its own byte count. In "l2:b12:b12:i53:ti5" the parts are 2:b1, 2:b1, 2:i5 and
// 3:ti5, so no separator is needed and the elements may contain colons or commas.
TEST(StoreEncoding, RoundTripsAndIsUnambiguous) {
    const auto& values = sampleValues();
    std::set<std::string> encodings;
    for (const Value& v : values) {
        const std::string e = encodeValue(v);
        SCOPED_TRACE(describeValue(v) + " encoded as " + e);
        auto back = decodeValue(e);
        ASSERT_TRUE(back.has_value());
        EXPECT_EQ(*back, v);
        // insert reports false when the encoding is already in the set. This catches pairs that a
        // round trip alone might pass, such as the integer 0 and the real 0.0, or true and the
        // text "b1".
        EXPECT_TRUE(encodings.insert(e).second) << "two values share an encoding";
    }
    // The slot record shape, compactly.
    EXPECT_EQ(encodeValue(List{true, true, int32_t{5}, "i5"s}), "l2:b12:b12:i53:ti5");

    // NaN needs its own check, since comparing it with == fails even when it was decoded
    // correctly.
    auto nan = decodeValue(encodeValue(std::numeric_limits<double>::quiet_NaN()));
    ASSERT_TRUE(nan && std::holds_alternative<double>(*nan));
    EXPECT_TRUE(std::isnan(std::get<double>(*nan)));
}

TEST(StoreEncoding, MalformedReadsAsAbsent) {
    // Each entry is close to a valid encoding. "i2147483648" is one above the 32-bit maximum,
    // "l3:b1" promises three bytes and has two, and "l02:b1" has a leading zero. In "l5:l2:b1" the
    // count is right and only the nesting is refused. "l18446744073709551617:t" is 2^64 + 1, which
    // would wrap to 1 in a 64-bit counter and then fit the one byte that follows.
    const std::vector<std::string> bad = {
        "",
        "x",
        "B1",
        "b",
        "b2",
        "b10",
        "btrue",
        "i",
        "i-",
        "i+5",
        "i 5",
        "i5 ",
        "i1.5",
        "i0x10",
        "i2147483648",
        "i-2147483649",
        "r",
        "rabc",
        "r1.5x",
        "r 1",
        "r1e999",
        "r0x1p3",
        "l:",
        "lb1",
        "l2b1",
        "l:b1",
        "l0:",
        "l02:b1",
        "l-1:b1",
        "l3:b1",
        "l2:b1x",
        "l2:b13:b1",
        "l2:x1",
        "l5:l2:b1",  // a list inside a list
        "l99999999999:t",
        "l18446744073709551617:t",
        "nul\0"s,
    };
    for (const std::string& s : bad) EXPECT_FALSE(decodeValue(s).has_value()) << "accepted: " << s;
}

// Reals keep a sign of their type, so 2.0 is shown as "2.0" and not as the integer "2", and
// negative zero keeps its minus. The expected texts are raw literals where escapes appear, so the
// backslashes in them are characters of the output.
TEST(StoreEncoding, DescribeIsStable) {
    const std::vector<std::pair<Value, std::string>> cases = {
        {true, "true"},
        {false, "false"},
        {int32_t{12}, "12"},
        {int32_t{-3}, "-3"},
        {0.5, "0.5"},
        {2.0, "2.0"},
        {-0.0, "-0.0"},
        {1e30, "1e+30"},
        {std::numeric_limits<double>::infinity(), "inf"},
        {"main1"s, "\"main1\""},
        {""s, "\"\""},
        {"say \"hi\"\\\n\t\r\x01\x7f"s, R"("say \"hi\"\\\n\t\r\x01\x7f")"},
        {List{}, "[]"},
        {List{true, int32_t{1}, "i4"s}, R"([true,1,"i4"])"},
        {List{0.5, false, "a,b"s}, R"([0.5,false,"a,b"])"},
    };
    for (const auto& [v, text] : cases) EXPECT_EQ(describeValue(v), text);
}

TEST(Store, TypedGettersReadOtherTypesAsAbsent) {
    StoreManager m("");
    Store s = m.open("1", "save");
    s.set("b", true);
    s.set("i", int32_t{7});
    s.set("r", 0.25);
    s.set("t", "x"s);
    s.set("l", List{int32_t{1}});
    // One row per key, with a flag for each getter that should find a value. Only the integer row
    // has two: an integer also reads as a real, so 7 gives 7.0, while the real 0.25 does not read
    // as an integer.
    struct Row {
        const char* key;
        bool b, i, r, t, l;
    };
    const Row rows[] = {
        {"b", true, false, false, false, false}, {"i", false, true, true, false, false},
        {"r", false, false, true, false, false}, {"t", false, false, false, true, false},
        {"l", false, false, false, false, true}, {"absent", false, false, false, false, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.key);
        // Only presence is compared here. The table would still pass if a getter returned a wrong
        // value, so the conversion and the booleans are checked by value afterwards.
        EXPECT_EQ(s.getBool(row.key).has_value(), row.b);
        EXPECT_EQ(s.getInt(row.key).has_value(), row.i);
        EXPECT_EQ(s.getReal(row.key).has_value(), row.r);
        EXPECT_EQ(s.getText(row.key).has_value(), row.t);
        EXPECT_EQ(s.getList(row.key).has_value(), row.l);
    }
    EXPECT_EQ(s.getReal("i"), 7.0);
    EXPECT_EQ(s.getBool("b"), true);
    s.set("f", false);
    EXPECT_EQ(s.getBool("f"), false);  // false is a value, not absence
}

// The inner scope destroys the first manager before the second opens the file, so the second pass
// reads from disk and not from memory that the first one kept.
TEST(Store, ValuesSurviveReopenByteForByte) {
    TempDir dir;
    const std::string db = dir.file("stores.db");
    const auto& values = sampleValues();
    {
        StoreManager m(db);
        EXPECT_EQ(m.recoveryMessage(), "");
        Store s = m.open("7", "save");
        for (size_t i = 0; i < values.size(); ++i) s.set("k" + std::to_string(i), values[i]);
        // Keys are counted strings, not C strings: this one has seven bytes, and reading "nul"
        // later must find nothing. The empty key is an ordinary key too and keeps its own value.
        s.set("nul\0key"s, int32_t{1});
        s.set("", int32_t{2});
        m.commit();
    }
    StoreManager m(db);
    EXPECT_EQ(m.recoveryMessage(), "");
    Store s = m.open("7", "save");
    for (size_t i = 0; i < values.size(); ++i) EXPECT_EQ(s.get("k" + std::to_string(i)), values[i]) << i;
    EXPECT_EQ(s.getInt("nul\0key"s), 1);
    EXPECT_EQ(s.getInt("nul"), std::nullopt);
    EXPECT_EQ(s.getInt(""), 2);
}

// The pairs cover one name under two owners and two names under one owner. Each store gets the
// shared key "view" with its own index and a key that only it has, so a mix-up shows either as a
// wrong value or as an extra key.
TEST(Store, OwnersNeverShareKeysAndBothSurviveReopen) {
    TempDir dir;
    const std::string db = dir.file("stores.db");
    // Names that would do harm as SQL text or as a path are plain names here.
    const std::vector<std::pair<std::string, std::string>> ids = {
        {"3", "save"},         {"launcher", "save"}, {"4", "save'); DROP TABLE stores; --"},
        {"5", "../../escape"}, {"5", "/tmp/abs"},
    };
    {
        StoreManager m(db);
        for (size_t i = 0; i < ids.size(); ++i) {
            Store s = m.open(ids[i].first, ids[i].second);
            s.set("view", "v" + std::to_string(i));
            s.set("only" + std::to_string(i), int32_t(i));
        }
        m.commit();
    }
    StoreManager m(db);
    for (size_t i = 0; i < ids.size(); ++i) {
        Store s = m.open(ids[i].first, ids[i].second);
        SCOPED_TRACE(s.owner() + "/" + s.name());
        EXPECT_EQ(s.getText("view"), "v" + std::to_string(i));
        // keys() is expected in byte order, which puts "only0" before "view" although "view" was
        // written first.
        EXPECT_EQ(s.keys(), (std::vector<std::string>{"only" + std::to_string(i), "view"}));
    }
    // Opening a store that was never written gives an empty one and does not pick up keys of a
    // store with the same name under another owner.
    EXPECT_TRUE(m.open("6", "save").empty());
    // Nothing but the database and its companions was created.
    for (const auto& e : fs::recursive_directory_iterator(dir.path()))
        EXPECT_EQ(e.path().filename().string().rfind("stores.db", 0), 0u) << e.path();
}

// Three stores are open at once: two names for one owner and the same name for another owner.
// Clearing the first must leave "options" and the foreign "save" as they were, although the latter
// also has a key "r0".
TEST(Store, WritesAreVisibleAtOnceAndClearTouchesOneStore) {
    StoreManager m("");
    Store save = m.open("2", "save");
    Store other = m.open("2", "options");
    Store foreign = m.open("9", "save");
    for (int i = 0; i < 70; ++i) save.set("r" + std::to_string(i), int32_t{i});
    other.set("volume", 0.5);
    foreign.set("r0", int32_t{-1});
    EXPECT_EQ(save.getInt("r69"), 69);  // before any commit
    m.commit();

    // The counter is taken after the first successful commit, so the checks below compare
    // differences and don't depend on how many commits opening or setup needed.
    const uint64_t before = m.commits();
    m.commit();
    EXPECT_EQ(m.commits(), before) << "a turn without writes commits nothing";

    // A compaction: clear, then 66 records again, is one commit.
    save.clear();
    EXPECT_TRUE(save.empty());
    for (int i = 0; i < 66; ++i) save.set("s" + std::to_string(i), List{true, true, int32_t{i}, "i5"s});
    // Of the 66 records s0 to s65 the last is removed again within the same turn, which leaves 65.
    // Removing a key that does not exist is allowed and changes nothing that can be read.
    save.remove("s65");
    save.remove("never-there");
    m.commit();
    EXPECT_EQ(m.commits(), before + 1);

    EXPECT_EQ(save.keys().size(), 65u);
    EXPECT_EQ(save.get("r0"), std::nullopt);
    EXPECT_EQ(save.get("s65"), std::nullopt);
    EXPECT_EQ(save.getList("s3"), (List{true, true, int32_t{3}, "i5"s}));
    EXPECT_EQ(other.getReal("volume"), 0.5);
    EXPECT_EQ(foreign.getInt("r0"), -1);
}

// A store's body as written by hand: entries that read, one whose value is malformed, then
// bytes that are no entry at all.
TEST(Store, MalformedStoredValueReadsAsAbsent) {
    TempDir dir;
    const std::string db = dir.file("stores.db");
    {
        StoreManager m(db);
        m.open("1", "save").set("good", int32_t{1});
        m.open("1", "other").set("k", int32_t{1});
        m.commit();
    }
    // The entries are key and value, each behind its length: bad = "l3:b1", good = "i1", num =
    // "42", later = "i2". Two values are malformed in themselves, a list cut short and a number
    // without its type letter, but their lengths are right, so reading can go on past them. The
    // last key has its nine bytes and no value, and there the body becomes unreadable.
    const std::string body = "3:bad5:l3:b14:good2:i13:num2:425:later2:i29:truncated"s;
    // Store names are kept as blobs, and SQLite never treats a text as equal to a blob, so the
    // name has to be cast or no row would match. The second update puts an integer where a body
    // belongs, which must read as a store with no entries.
    rawSql(db, "UPDATE stores SET body = " + blob(body) + " WHERE store = CAST('save' AS BLOB);" +
                   "UPDATE stores SET body = 42 WHERE store = CAST('other' AS BLOB);");
    {
        TraceCapture traces;
        StoreManager m(db);
        // The unreadable end is damage: reported once, when the database is opened.
        EXPECT_NE(m.recoveryMessage().find("\"save\" of 1 (its end lost), \"other\" of 1 (its end lost)"),
                  std::string::npos)
            << m.recoveryMessage();
        EXPECT_EQ(traces.lines, std::vector<std::string>{m.recoveryMessage()});
        Store s = m.open("1", "save");
        EXPECT_EQ(s.get("bad"), std::nullopt);
        EXPECT_EQ(s.getList("bad"), std::nullopt);
        EXPECT_EQ(s.get("num"), std::nullopt);
        EXPECT_EQ(s.getInt("good"), 1);
        EXPECT_EQ(s.getInt("later"), 2);
        // A malformed value is hidden from the key list as well as from the getters, so callers
        // see the key as if it had never been set.
        EXPECT_EQ(s.keys(), (std::vector<std::string>{"good", "later"}));
        EXPECT_TRUE(m.open("1", "other").empty());
        // Still one line: reading malformed values and the emptied store reports nothing further.
        EXPECT_EQ(traces.lines.size(), 1u);
        // Replaces the malformed value, after which the body is written again in key order: bad =
        // "tfixed" (6 bytes), good, later, then num with its unreadable "42" untouched. These
        // entries take 43 bytes and the "#" after them is the 44th. The check below cuts there
        // because a table follows.
        s.set("bad", "fixed"s);
        EXPECT_EQ(s.getText("bad"), "fixed");
        m.commit();
    }
    // Rewritten with the fix; the malformed value is kept as it was, the bytes past the damage not.
    EXPECT_EQ(rawQuery(db, "SELECT body FROM stores WHERE store = CAST('save' AS BLOB)").substr(0, 44),
              "3:bad6:tfixed4:good2:i15:later2:i23:num2:42#");
    StoreManager m(db);
    EXPECT_EQ(m.open("1", "save").keys(), (std::vector<std::string>{"bad", "good", "later"}));
}

// A store left without keys, by removes or by a clear, has no row.
TEST(Store, EmptiedStoreLosesItsRow) {
    TempDir dir;
    const std::string db = dir.file("stores.db");
    const std::string rows = "SELECT group_concat(CAST(store AS TEXT), ' ') FROM stores";
    {
        StoreManager m(db);
        // Three stores with two keys each: a loses both by removes, b by a clear, and c loses only
        // one. Only c may keep its row after the commit.
        for (const char* name : {"a", "b", "c"}) {
            m.open("1", name).set("x", true);
            m.open("1", name).set("y", true);
        }
        m.commit();
        // Reads through a second connection while the manager is still open, so it sees what has
        // been committed to the database and not the manager's own memory.
        ASSERT_EQ(rawQuery(db, rows), "a b c");
        m.open("1", "a").remove("x");
        m.open("1", "a").remove("y");
        m.open("1", "b").clear();
        m.open("1", "c").remove("x");
        m.commit();
        EXPECT_EQ(rawQuery(db, rows), "c");
        EXPECT_TRUE(m.open("1", "a").empty());
    }
    StoreManager m(db);
    EXPECT_TRUE(m.open("1", "a").empty());
    EXPECT_TRUE(m.open("1", "b").empty());
    EXPECT_EQ(m.open("1", "c").keys(), std::vector<std::string>{"y"});
}

// ---------------------------------------------------------------------------------------------
// Files of the old layout, one row per value

struct OldRow {
    // Names and keys are raw bytes and may hold NUL, so they are passed to SQL as blob literals.
    // With sqlValue set, the value goes into the statement unquoted, which lets a row hold an SQL
    // integer where a blob is expected.
    std::string owner, store, key, value;  // value: raw bytes, or an SQL literal when sqlValue
    std::optional<Value> reads;            // nullopt: malformed, reads as absent
    bool sqlValue = false;
};

// Chosen for what a conversion could confuse. The owners "1" and "12" share a prefix, and the key
// "3:abc" looks like a length prefix of its own and must be stored as "5:3:abc". The empty key,
// the NUL bytes and the bytes that are not UTF-8 have to survive unchanged. The rows "bad" and
// "num" exist but must read as absent.
const std::vector<OldRow>& oldRows() {
    static const std::vector<OldRow> rows = {
        {"1", "save", "view", "tmain1", "main1"s},
        {"1", "save", "slot0", "l2:b12:b13:ti5", List{true, true, "i5"s}},
        {"1", "save", "nul\0key"s, "i-3", int32_t{-3}},
        {"1", "save", "", "b0", false},
        {"1", "save", "3:abc", "r0.5", 0.5},
        {"1", "save", "\xff\xfe:", "tline\nnext\0"s, "line\nnext\0"s},
        {"1", "save", "bad", "l3:b1", std::nullopt},
        {"1", "save", "num", "42", std::nullopt, true},
        {"1", "options", "volume", "r0.25", 0.25},
        {"12", "save", "view", "tmain2", "main2"s},
        {"launcher", "settings", "sound", "b1", true},
        {"4", "save'); DROP TABLE stores; --", "k", "i7", int32_t{7}},
        {"nul\0owner"s, "st\0re"s, "k", "i8", int32_t{8}},
    };
    return rows;
}

// A database as the old layout's program left it, in WAL mode.
void oldDatabase(const std::string& db) {
    // user_version 1 together with the table store_values marks this layout. rawSql closes the
    // only connection, so the log is folded into the main file and the tests may compare or move
    // that file alone.
    std::string sql =
        "PRAGMA journal_mode=WAL; CREATE TABLE store_values(owner BLOB NOT NULL, store BLOB NOT NULL, key "
        "BLOB NOT "
        "NULL, value BLOB NOT NULL, PRIMARY KEY(owner, store, key)) WITHOUT ROWID; PRAGMA user_version = 1;";
    for (const OldRow& r : oldRows())
        sql += "INSERT INTO store_values VALUES(" + blob(r.owner) + "," + blob(r.store) + "," + blob(r.key) +
               "," + (r.sqlValue ? r.value : blob(r.value)) + ");";
    rawSql(db, sql);
}

// Every value of the old rows reads back, and every store lists exactly its readable keys.
void expectOldRows(StoreManager& m) {
    // Collects the readable keys per owner and store, to compare whole key lists after the single
    // values.
    std::map<std::pair<std::string, std::string>, std::vector<std::string>> keys;
    for (const OldRow& r : oldRows()) {
        SCOPED_TRACE(describeValue(r.owner) + " " + describeValue(r.store) + " " + describeValue(r.key));
        EXPECT_EQ(m.open(r.owner, r.store).get(r.key), r.reads);
        // The lookup creates the store's entry even when the row is malformed, so a store whose
        // rows were all unreadable would still be checked and expected to be empty.
        auto& k = keys[{r.owner, r.store}];
        if (r.reads) k.push_back(r.key);
    }
    for (auto& [id, k] : keys) {
        // std::string compares bytes as unsigned, so the key starting with 0xff sorts last. The
        // same order is expected of keys().
        std::sort(k.begin(), k.end());
        EXPECT_EQ(m.open(id.first, id.second).keys(), k) << id.first << " " << id.second;
    }
}

TEST(StoreOldLayout, IsConvertedOnOpenAndEveryValueReadsBack) {
    TempDir dir;
    const std::string db = dir.file("stores.db");
    oldDatabase(db);
    {
        TraceCapture traces;
        StoreManager m(db);
        EXPECT_EQ(m.recoveryMessage(), "");
        EXPECT_FALSE(m.readOnly());
        EXPECT_TRUE(traces.lines.empty());
        expectOldRows(m);
        EXPECT_EQ(rawQuery(db, "PRAGMA user_version"), "2");
        EXPECT_EQ(rawQuery(db, "SELECT name FROM sqlite_master WHERE name = 'store_values'"), "<none>");
        // Malformed values are carried over byte for byte.
        EXPECT_NE(rawQuery(db,
                           "SELECT body FROM stores WHERE store = CAST('save' AS BLOB) AND owner = "
                           "CAST('1' AS BLOB)")
                      .find("3:bad5:l3:b1"),
                  std::string::npos);
        // The store is new to the converted file. The count of 1 afterwards shows that the
        // conversion itself is not counted among the commits.
        m.open("1", "new").set("after", int32_t{1});
        m.commit();
        EXPECT_EQ(m.commits(), 1u);
    }
    StoreManager m(db);
    EXPECT_EQ(m.recoveryMessage(), "");
    expectOldRows(m);
    EXPECT_EQ(m.open("1", "new").getInt("after"), 1);
}

// The conversion needs room on disk; the file size limit stands in for a full disk. The child
// reports by exit code.
TEST(StoreOldLayout, FailedConversionLeavesTheFileAndTheSavesContinue) {
    TempDir dir;
    const std::string db = dir.file("stores.db");
    oldDatabase(db);
    // Adds 300 values of 201 bytes each, about 60,000 bytes, so that a converted copy can't fit
    // below the 40 KiB limit set in the child. One transaction around the inserts spares a disk
    // sync for each row.
    std::string big = "BEGIN;";
    for (int i = 0; i < 300; ++i)
        big += "INSERT INTO store_values VALUES(CAST('2' AS BLOB), CAST('save' AS BLOB), " +
               blob("k" + std::to_string(i)) + ", " + blob("t" + std::string(200, 'v')) + ");";
    rawSql(db, big + "COMMIT;");
    const std::string before = readFile(db);
    // The fork happens while no SQLite connection is open in the parent, as a connection must not
    // be used across a fork. Assertion failures in the child would not reach the parent's test
    // result, so each check there ends in its own exit code instead.
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        std::vector<std::string> traces;
        setTraceSink([&](const std::string& m) { traces.push_back(m); });
        // By default, crossing the file size limit kills the process with SIGXFSZ. With the signal
        // ignored, the write fails with an error instead, which SQLite can report and the manager
        // can handle.
        signal(SIGXFSZ, SIG_IGN);
        const rlimit lim{40 * 1024, 40 * 1024};  // room for the -shm file, not for a copy
        if (setrlimit(RLIMIT_FSIZE, &lim) != 0) _exit(2);
        StoreManager m(db);
        if (!m.readOnly()) _exit(3);
        if (m.recoveryMessage().find("could not be brought up to date") == std::string::npos) _exit(4);
        if (m.recoveryMessage().find("continued") == std::string::npos) _exit(5);
        if (m.notice().empty() || traces.size() != 1) _exit(6);
        // Reads one of the added values through the layout that was not converted, so a failed
        // conversion costs no access to what is saved.
        if (m.open("2", "save").getText("k299") != std::string(200, 'v')) _exit(7);
        if (m.open("2", "save").keys().size() != 300) _exit(8);
        // The write can't reach the file, but it must be readable at once and stay pending after
        // the commit, as in any other fault.
        m.open("1", "save").set("view", "main9"s);
        m.commit();
        if (!m.pending() || m.open("1", "save").getText("view") != "main9") _exit(9);
        // _exit skips destructors. Otherwise the child's copy of TempDir would delete the
        // directory that the parent is about to inspect.
        _exit(0);
    }
    const int status = waitChild(pid);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0);
    // Version 1, identical bytes and no file set aside together show that the attempt left nothing
    // half done. The size limit applied to the child only, so the parent can open the file and
    // convert it.
    EXPECT_EQ(rawQuery(db, "PRAGMA user_version"), "1");
    EXPECT_TRUE(readFile(db) == before) << "the file was changed";
    EXPECT_TRUE(filesStartingWith(dir.path(), "stores.db.corrupt").empty());
    // With room again, it is converted.
    StoreManager m(db);
    EXPECT_EQ(m.recoveryMessage(), "");
    expectOldRows(m);
    EXPECT_EQ(m.open("2", "save").keys().size(), 300u);
    EXPECT_EQ(rawQuery(db, "PRAGMA user_version"), "2");
}

// The child writes and commits one turn, starts another, and is killed before that one ends.
TEST(Store, CommittedTurnSurvivesSigkillAndUncommittedTurnIsGone) {
    TempDir dir;
    const std::string db = dir.file("stores.db");
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        StoreManager m(db);
        Store save = m.open("5", "save");
        Store other = m.open("5", "other");
        // The first turn covers two stores, so the check after the kill also shows that one commit
        // carries both.
        for (int i = 0; i < 66; ++i)
            save.set("slot" + std::to_string(i), List{true, true, int32_t{i}, "i5"s});
        other.set("kept", true);
        m.commit();
        if (m.commits() != 1 || !m.recoveryMessage().empty()) _exit(3);

        // The unfinished turn holds three kinds of change: a new key, an overwritten value and a
        // cleared store. Each would leave its own trace if it had reached the file.
        save.set("pending", int32_t{1});
        save.set("slot0", "overwritten"s);
        other.clear();
        // SIGKILL can't be caught, so neither a destructor nor an exit handler gets to save the
        // pending turn. The exit below is reached only if the signal did not end the process.
        raise(SIGKILL);
        _exit(4);
    }
    const int status = waitChild(pid);
    ASSERT_TRUE(WIFSIGNALED(status)) << "child exited with " << WEXITSTATUS(status);
    ASSERT_EQ(WTERMSIG(status), SIGKILL);

    // The message must be empty: a file left behind by a killed process is a normal one to open
    // and not damage to report.
    StoreManager m(db);
    EXPECT_EQ(m.recoveryMessage(), "");
    Store save = m.open("5", "save");
    // 66 keys are the committed slots alone. The uncommitted key would make it 67, and slot0 must
    // hold its list again and not the text.
    EXPECT_EQ(save.keys().size(), 66u);
    for (int i = 0; i < 66; ++i)
        EXPECT_EQ(save.getList("slot" + std::to_string(i)), (List{true, true, int32_t{i}, "i5"s})) << i;
    EXPECT_EQ(save.get("pending"), std::nullopt);
    EXPECT_EQ(m.open("5", "other").getBool("kept"), true);
}

// A database with a wrong page in the middle of its data: 100 stores s0 .. s99 of four values.
void damagedDatabase(const std::string& db) {
    {
        StoreManager m(db);
        for (int i = 0; i < 100; ++i)
            for (int k = 0; k < 4; ++k)
                m.open("1", "s" + std::to_string(i)).set("key" + std::to_string(k), std::string(100, 'v'));
        m.commit();
    }  // closing the last connection moves everything into the main file
    // If a log were left, it could hold a newer version of the page damaged below, and the damage
    // would go unnoticed. The manager's scope therefore ends before the bytes are read.
    ASSERT_FALSE(fs::exists(db + "-wal"));
    std::string bytes = readFile(db);
    ASSERT_GT(bytes.size(), 8u * 4096);
    // Replaces bytes 16384 to 20479, the fifth page of 4096 bytes, with the same number of random
    // ones. The header page and the file size stay as they were, so the file still opens as a
    // database and the fault shows only when the content is read. The size check before it ensures
    // that pages follow on the far side.
    bytes.replace(4 * 4096, 4096, garbage(4096, 7));
    writeFile(db, bytes);
}

TEST(Store, CorruptDatabaseIsSetAsideAndAFreshOneIsUsed) {
    struct Case {
        const char* name;
        std::function<void(const std::string&)> make;
        bool salvages = false;  // readable rows of the old file are taken over
    };
    const Case cases[] = {
        {"garbage bytes",
         [](const std::string& db) {
             writeFile(db, garbage(8192, 1));
             writeFile(db + "-wal", garbage(4096, 2));
         }},
        {"header then garbage",
         [](const std::string& db) { writeFile(db, "SQLite format 3\0"s + garbage(8192, 3)); }},
        {"damaged page", damagedDatabase, true},
        {"zero bytes", [](const std::string& db) { writeFile(db, ""); }},
        {"foreign schema",
         [](const std::string& db) { rawSql(db, "CREATE TABLE other(x); INSERT INTO other VALUES(1);"); }},
        {"wrong table layout",
         [](const std::string& db) {
             rawSql(db, "CREATE TABLE store_values(owner, key, value); PRAGMA user_version = 1;");
         }},
        {"newer schema version", [](const std::string& db) { rawSql(db, "PRAGMA user_version = 99;"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const std::string db = dir.file("stores.db");
        c.make(db);
        // Taken before a manager touches the file, since opening a database can alter it or its
        // log. A missing log reads as "", so hadWal records whether the comparison further down
        // means anything.
        const std::string original = readFile(db);
        const bool hadWal = fs::exists(db + "-wal");
        const std::string originalWal = readFile(db + "-wal");
        {
            TraceCapture traces;
            StoreManager m(db);
            EXPECT_NE(m.recoveryMessage().find(db), std::string::npos) << m.recoveryMessage();
            EXPECT_NE(m.recoveryMessage().find("fresh"), std::string::npos) << m.recoveryMessage();
            ASSERT_EQ(traces.lines, std::vector<std::string>{m.recoveryMessage()});

            // The file and its companions, moved under one new name.
            const auto aside = filesStartingWith(dir.path(), "stores.db.corrupt-");
            ASSERT_FALSE(aside.empty());
            // Element 0 is the main file because of the sorting. The others must carry exactly its
            // name plus a suffix, since SQLite finds a log by the name of its database and a
            // different stem would separate the two.
            for (size_t i = 1; i < aside.size(); ++i)
                EXPECT_TRUE(aside[i] == aside[0] + "-wal" || aside[i] == aside[0] + "-shm") << aside[i];
            // The contents are compared with == inside EXPECT_TRUE, so a mismatch prints the short
            // message and not kilobytes of binary data.
            EXPECT_TRUE(readFile(aside[0]) == original) << "the file was changed before it was set aside";
            if (hadWal) {
                EXPECT_TRUE(readFile(aside[0] + "-wal") == originalWal) << "the log was changed";
            }
            m.open("1", "save").set("fresh", true);
            m.commit();
            EXPECT_EQ(m.commits(), 1u);
        }
        // A second start must be silent and find what was saved in the fresh file, so the recovery
        // is complete after one run and isn't repeated.
        StoreManager again(db);
        EXPECT_EQ(again.recoveryMessage(), "");
        EXPECT_EQ(again.open("1", "save").getBool("fresh"), true);
        if (!c.salvages) {
            EXPECT_EQ(again.open("1", "save").keys(), std::vector<std::string>{"fresh"});
        }
    }
}

TEST(Store, UnopenablePathFallsBackToMemory) {
    TempDir dir;
    // A regular file stands where a directory is needed. Neither opening nor creating anything
    // below it can succeed, whatever the user's permissions, so this works for root too.
    writeFile(dir.file("plainfile"), "not a directory");
    const std::string paths[] = {
        dir.file("plainfile/stores.db"),         // the parent cannot be a directory
        dir.file("plainfile/deeper/stores.db"),  // nor can it be created
    };
    for (const std::string& db : paths) {
        SCOPED_TRACE(db);
        TraceCapture traces;
        StoreManager m(db);
        EXPECT_NE(m.recoveryMessage().find(db), std::string::npos) << m.recoveryMessage();
        EXPECT_NE(m.recoveryMessage().find("memory"), std::string::npos) << m.recoveryMessage();
        EXPECT_EQ(traces.lines, std::vector<std::string>{m.recoveryMessage()});
        Store s = m.open("1", "save");
        s.set("k", int32_t{3});
        m.commit();
        // The value is read after the commit, so the write must still be held in memory although
        // no file exists for it.
        EXPECT_EQ(s.getInt("k"), 3);
    }
    // The obstacle must be left as it was, not removed or overwritten to make room for a
    // directory.
    EXPECT_EQ(readFile(dir.file("plainfile")), "not a directory");
}

TEST(Store, OpeningCreatesTheDataDirectory) {
    TempDir dir;
    const std::string db = dir.file("a/b/stores.db");
    {
        StoreManager m(db);
        EXPECT_EQ(m.recoveryMessage(), "");
        m.open("1", "save").set("k", true);
        m.commit();
    }
    EXPECT_TRUE(fs::is_regular_file(db));
    // The temporary manager lives until the end of the full expression, so the Store taken from it
    // is still usable when getBool runs.
    EXPECT_EQ(StoreManager(db).open("1", "save").getBool("k"), true);
}

// The file size limit stands in for a full disk; the child reports by exit code.
TEST(Store, WriteFailureMidRunIsReportedWithoutCrash) {
    TempDir dir;
    const std::string db = dir.file("stores.db");
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        std::vector<std::string> traces;
        setTraceSink([&](const std::string& m) { traces.push_back(m); });
        StoreManager m(db);
        Store s = m.open("1", "save");
        // Committed before the limit is set, so the parent has a value that must survive the
        // failed write that follows.
        s.set("early", int32_t{1});
        m.commit();
        if (!m.recoveryMessage().empty()) _exit(3);

        signal(SIGXFSZ, SIG_IGN);
        rlimit lim{64 * 1024, 64 * 1024};
        if (setrlimit(RLIMIT_FSIZE, &lim) != 0) _exit(4);
        // One MiB against a limit of 64 KiB, so this commit can't succeed. The second commit meets
        // the same fault and must not trace it again, and the earlier value must still be readable
        // in the child.
        s.set("big", std::string(1 << 20, 'x'));
        m.commit();
        m.commit();  // retried: no second trace
        if (m.recoveryMessage().find("failed") == std::string::npos) _exit(5);
        if (traces.size() != 1 || traces[0] != m.recoveryMessage()) _exit(6);
        if (s.getInt("early") != 1) _exit(7);
        _exit(0);
    }
    const int status = waitChild(pid);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0);

    StoreManager m(db);
    EXPECT_EQ(m.recoveryMessage(), "");
    EXPECT_EQ(m.open("1", "save").getInt("early"), 1);
    // The child left without a destructor and never had a successful commit after the limit, so
    // nothing of the large value may appear, not even in part.
    EXPECT_EQ(m.open("1", "save").get("big"), std::nullopt);
}

TEST(Store, DefaultDirFollowsTheEnvironment) {
    const char* names[] = {"VANDREL_DATA_DIR", "XDG_DATA_HOME", "HOME"};
    // An optional separates a variable that was unset from one that was set to an empty text, so
    // each is put back exactly as it was found.
    std::map<std::string, std::optional<std::string>> saved;
    for (const char* n : names)
        saved[n] = std::getenv(n) ? std::optional<std::string>(std::getenv(n)) : std::nullopt;

    struct Case {
        const char* vandrel;
        const char* xdg;
        const char* home;
        const char* expected;
    };
    // The first variable is used as it stands, the second gets one directory added, and the home
    // directory gets the conventional .local/share path. An empty value counts as unset in the
    // first two, and a relative second value is passed over in favour of the home directory.
    const Case cases[] = {
        {"/data/v", "/xdg", "/home/u", "/data/v"},
        {nullptr, "/xdg", "/home/u", "/xdg/vandrel"},
        {"", "/xdg", "/home/u", "/xdg/vandrel"},
        {nullptr, nullptr, "/home/u", "/home/u/.local/share/vandrel"},
        {nullptr, "", "/home/u", "/home/u/.local/share/vandrel"},
        {nullptr, "relative", "/home/u", "/home/u/.local/share/vandrel"},
    };
    for (const Case& c : cases) {
        const char* values[] = {c.vandrel, c.xdg, c.home};
        // A null pointer removes the variable and any other text replaces it, so each case starts
        // from all three values and inherits nothing from the case before.
        for (int i = 0; i < 3; ++i) values[i] ? setenv(names[i], values[i], 1) : unsetenv(names[i]);
        EXPECT_EQ(StoreManager::defaultDir(), c.expected);
    }
    for (const auto& [n, v] : saved) v ? setenv(n.c_str(), v->c_str(), 1) : unsetenv(n.c_str());
}

// ---------------------------------------------------------------------------------------------
// Faults while the game runs

// A game's save as the inventory writes it: the slots list, and the flags of a taken item.
struct RopeSave {
    // The list and the two flags are separate keys written in the same turn. If a fault saved only
    // the list, the next step would add a second rope; if it saved only the flag, the rope would
    // be missing. Counting ropes after a further step therefore shows whether the turn was kept as
    // a whole.
    Store save;
    void takeRope() {
        List slots = save.getList("slots").value_or(List{});
        // Naming the type builds a string from the literal. Without it, the pointer could be
        // converted to another alternative of the variant, such as bool.
        slots.emplace_back(std::in_place_type<std::string>, "rope");
        save.set("slots", slots);
        save.set("rope_taken", true);
        save.set("puzzlesolved1", true);
    }
    // The game offers the rope again only when the flag says it was not taken.
    void playStep() {
        // A missing flag counts as not taken, which is what a new save looks like.
        if (!save.getBool("rope_taken").value_or(false)) takeRope();
    }
    long ropes() const {
        // A missing list counts as an empty one, so the result is 0 when nothing was saved. The
        // count goes above 1 when the rope was added twice.
        const List slots = save.getList("slots").value_or(List{});
        return std::count(slots.begin(), slots.end(), Scalar("rope"s));
    }
};

// Holds the database's write lock from a second connection, as another program would.
class ForeignLock {
public:
    // BEGIN IMMEDIATE takes the write lock at once and not at the first write, while other
    // connections may still read. EXPECT is used because the ASSERT macros contain a return that a
    // constructor does not allow.
    explicit ForeignLock(const std::string& db) {
        EXPECT_EQ(sqlite3_open(db.c_str(), &db_), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    }
    ~ForeignLock() {
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(db_);
    }

private:
    sqlite3* db_ = nullptr;
};

TEST(StoreFaults, StepPlayedDuringAFaultIsInContinueAfterItClears) {
    struct Case {
        const char* name;
        StoreFault injected;  // None: a real lock held by a second connection
        const char* reason;
    };
    const Case cases[] = {
        {"disk full", StoreFault::DiskFull, "disk is full"},
        {"I/O error", StoreFault::IoError, "I/O error"},
        {"locked (injected)", StoreFault::Locked, "locked by another program"},
        {"locked by a second connection", StoreFault::None, "locked by another program"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const std::string db = dir.file("stores.db");
        {
            TraceCapture traces;
            StoreManager m(db);
            RopeSave game{m.open("5", "save")};
            game.save.set("view", "main1"s);
            m.commit();
            ASSERT_EQ(m.commits(), 1u);

            // Held in an optional so that the lock can be released in the middle of the test by
            // reset(). For the injected faults it stays empty and the reset does nothing.
            std::optional<ForeignLock> lock;
            if (c.injected == StoreFault::None)
                lock.emplace(db);
            else
                m.injectCommitFault(c.injected);
            // Both steps are played while commits fail. The second must see the flag set by the
            // first although it has not been saved, or it would add another rope.
            game.playStep();  // takes the rope
            m.commit();
            game.save.set("view", "main2"s);
            game.playStep();  // the flag reads as set: nothing is taken twice
            m.commit();
            EXPECT_EQ(m.commits(), 1u);
            EXPECT_TRUE(m.pending());
            EXPECT_NE(m.notice().find(c.reason), std::string::npos) << m.notice();
            EXPECT_NE(m.unsaved().find("\"save\" of 5"), std::string::npos) << m.unsaved();
            EXPECT_EQ(game.save.getBool("rope_taken"), true);
            EXPECT_EQ(game.ropes(), 1);
            // Two commits failed for the same cause, and only the first may say so.
            EXPECT_EQ(traces.lines.size(), 1u) << "one message per fault";

            // Ends whichever fault the case used. The next commit takes the writes of both failed
            // turns together, so the count goes from 1 to 2 and not to 3.
            lock.reset();
            m.injectCommitFault(StoreFault::None);
            m.commit();
            EXPECT_EQ(m.commits(), 2u);
            EXPECT_FALSE(m.pending());
            EXPECT_EQ(m.notice(), "");
        }
        StoreManager again(db);
        RopeSave game{again.open("5", "save")};
        EXPECT_EQ(game.save.getText("view"), "main2");
        EXPECT_EQ(game.save.getBool("rope_taken"), true);
        EXPECT_EQ(game.save.getBool("puzzlesolved1"), true);
        // Plays the step once more on the saved state. It must find the flag and leave the single
        // rope alone.
        game.playStep();
        EXPECT_EQ(game.ropes(), 1);
    }
}

// A real failed write (the file size limit stands in for a full disk), then the limit lifts.
TEST(StoreFaults, RealWriteFailureIsSavedOnceTheFaultClears) {
    TempDir dir;
    const std::string db = dir.file("stores.db");
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        setTraceSink([](const std::string&) {});
        StoreManager m(db);
        Store s = m.open("1", "save");
        s.set("early", int32_t{1});
        m.commit();
        signal(SIGXFSZ, SIG_IGN);
        rlimit lim{};
        if (getrlimit(RLIMIT_FSIZE, &lim) != 0) _exit(2);
        // Only the soft limit is lowered and the hard limit is kept, because a process without
        // privileges could not raise a lowered hard limit again. The recovery further down depends
        // on that.
        const rlimit small{64 * 1024, lim.rlim_max};
        if (setrlimit(RLIMIT_FSIZE, &small) != 0) _exit(3);
        s.set("big", std::string(1 << 20, 'x'));
        m.commit();
        if (!m.pending() || m.notice().empty() || m.commits() != 1) _exit(4);
        // The large value must be readable from memory although its commit failed.
        if (s.getText("big") != std::string(1 << 20, 'x')) _exit(5);
        if (setrlimit(RLIMIT_FSIZE, &lim) != 0) _exit(6);
        // The value is not set again here. The commit has to send what was kept from the failed
        // one, which brings the count to 2 and empties the notice.
        m.commit();
        if (m.pending() || !m.notice().empty() || m.commits() != 2) _exit(7);
        _exit(0);  // no destructor: only what was committed counts
    }
    const int status = waitChild(pid);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0);
    StoreManager m(db);
    EXPECT_EQ(m.open("1", "save").getInt("early"), 1);
    EXPECT_EQ(m.open("1", "save").getText("big"), std::string(1 << 20, 'x'));
}

// Sets, removes and clears across failing and good commits end as a plain map says.
TEST(StoreFaults, PendingWritesKeepTheirOrderAcrossFailedCommits) {
    TempDir dir;
    const std::string db = dir.file("stores.db");
    // Plain maps serve as the reference. They iterate in key order, so their keys can be compared
    // directly with what keys() returns.
    std::map<std::string, std::map<std::string, int32_t>> model;  // store name -> key -> value
    std::mt19937 rng(17);
    {
        TraceCapture traces;
        StoreManager m(db);
        for (int turn = 0; turn < 300; ++turn) {
            for (int op = 0; op < 5; ++op) {
                const std::string name = rng() % 2 ? "save" : "other";
                // Eight keys in two stores over 1,500 operations make overwrites, removes of
                // missing keys and clears of empty stores frequent. The fixed seed keeps the
                // sequence the same on each run.
                const std::string key = "k" + std::to_string(rng() % 8);
                Store s = m.open("3", name);
                // Of the six outcomes one removes, one clears and four set, so the stores stay
                // mostly filled. Each operation is applied to the store and the model together.
                switch (rng() % 6) {
                    case 0:
                        s.remove(key);
                        model[name].erase(key);
                        break;
                    case 1:
                        s.clear();
                        model[name].clear();
                        break;
                    default: {
                        const auto v = static_cast<int32_t>(rng() % 1000);
                        s.set(key, v);
                        model[name][key] = v;
                    }
                }
            }
            // Two of the three possible outcomes inject a full disk, so pending writes often pile
            // up over several turns. A clear followed by sets must then still be applied in that
            // order when a commit succeeds.
            m.injectCommitFault(rng() % 3 ? StoreFault::DiskFull : StoreFault::None);
            m.commit();
            for (const std::string name : {"save", "other"}) {
                Store s = m.open("3", name);
                std::vector<std::string> keys;
                for (const auto& [k, v] : model[name]) {
                    keys.push_back(k);
                    ASSERT_EQ(s.getInt(k), v) << "turn " << turn << " " << name << " " << k;
                }
                ASSERT_EQ(s.keys(), keys) << "turn " << turn << " " << name;
            }
        }
        // The last turn may have failed. Lifting the fault before the scope ends lets the
        // manager's destructor save the rest, and the reopened file can then be compared with the
        // complete model.
        m.injectCommitFault(StoreFault::None);
    }
    StoreManager again(db);
    for (const std::string name : {"save", "other"}) {
        Store s = again.open("3", name);
        std::vector<std::string> keys;
        for (const auto& [k, v] : model[name]) {
            keys.push_back(k);
            EXPECT_EQ(s.getInt(k), v) << name << " " << k;
        }
        EXPECT_EQ(s.keys(), keys) << name;
    }
}

// Holds the database so that no other connection may even read it, as another program can.
class ExclusiveLock {
public:
    // In WAL mode BEGIN EXCLUSIVE by itself still lets other connections read. Setting the
    // exclusive locking mode first makes this connection keep the whole database to itself.
    explicit ExclusiveLock(const std::string& db) {
        EXPECT_EQ(sqlite3_open(db.c_str(), &db_), SQLITE_OK);
        EXPECT_EQ(
            sqlite3_exec(db_, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE", nullptr, nullptr, nullptr),
            SQLITE_OK);
    }
    ~ExclusiveLock() {
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(db_);
    }

private:
    sqlite3* db_ = nullptr;
};

// Held at start and freed later: the steps played meanwhile are saved once it is free, on top
// of what was saved before.
TEST(StoreFaults, DatabaseHeldAtStartIsOpenedOnceItIsFree) {
    TempDir dir;
    const std::string db = dir.file("vandrel.db");
    {
        // There is no commit in this block; the writes are saved when the manager is destroyed at
        // its end.
        StoreManager m(db);
        m.open("5", "save").set("view", "main1"s);
        m.open("5", "save").set("saved", "saved"s);
        m.open("5", "save").set("puzzlesolved2", true);
        m.open("launcher", "settings").set("sound", true);
    }
    {
        TraceCapture traces;
        // Taken before the manager is built, so the very first attempt to open the file fails.
        // in_place builds the lock inside the optional, as it is not meant to be copied.
        std::optional<ExclusiveLock> lock(std::in_place, db);
        StoreManager m(db);
        // A held file is a third state beside refusal and read-only: the manager runs without its
        // file and keeps trying to open it.
        EXPECT_FALSE(m.refused());
        EXPECT_FALSE(m.readOnly());
        EXPECT_NE(m.notice().find("locked by another program"), std::string::npos) << m.notice();
        EXPECT_NE(m.recoveryMessage().find("saved as soon as it can be opened"), std::string::npos)
            << m.recoveryMessage();
        RopeSave game{m.open("5", "save")};
        game.save.set("view", "main2"s);
        // The saved state can't be seen yet, so the flag reads as absent and the step takes the
        // rope. This write must later be merged with the saved keys and not replace the whole
        // store.
        game.playStep();
        m.commit();
        m.commit();
        EXPECT_TRUE(m.pending());
        EXPECT_EQ(m.commits(), 0u);
        EXPECT_EQ(game.save.getText("view"), "main2");
        EXPECT_EQ(game.ropes(), 1);
        EXPECT_NE(m.unsaved().find("\"save\" of 5"), std::string::npos) << m.unsaved();
        EXPECT_EQ(traces.lines.size(), 1u) << "said once";

        lock.reset();
        // This commit first has to open the file and then write the waiting changes. It counts as
        // the first commit, and a second line is traced now that the file is available.
        m.commit();
        EXPECT_EQ(m.commits(), 1u);
        EXPECT_FALSE(m.pending());
        EXPECT_EQ(m.notice(), "");
        EXPECT_EQ(traces.lines.size(), 2u);
        // What was saved before reads again, under the run's own writes.
        EXPECT_EQ(game.save.getText("view"), "main2");
        // This key was written before the lock and never during it, so it shows the merge: the old
        // content reads again, and keys written meanwhile, such as "view", keep the newer value.
        EXPECT_EQ(game.save.getBool("puzzlesolved2"), true);
        EXPECT_EQ(m.open("launcher", "settings").getBool("sound"), true);
        // Left uncommitted, so the destructor must save it through the connection that was opened
        // late.
        game.save.set("later", int32_t{1});
    }
    StoreManager m(db);
    EXPECT_EQ(m.recoveryMessage(), "");
    RopeSave game{m.open("5", "save")};
    EXPECT_EQ(game.save.getText("saved"), "saved");  // Continue is offered
    EXPECT_EQ(game.save.getText("view"), "main2");
    EXPECT_EQ(game.save.getBool("puzzlesolved2"), true);
    EXPECT_EQ(game.save.getInt("later"), 1);
    game.playStep();
    EXPECT_EQ(game.ropes(), 1);
}

TEST(StoreFaults, FinalCommitSaysWhatCouldNotBeSaved) {
    TempDir dir;
    TraceCapture traces;
    StoreManager m(dir.file("stores.db"));
    m.open("7", "save").set("a", true);
    m.open("7", "save").set("b", true);
    // The removal counts as a change although the key was never set, which gives the message below
    // its singular form beside the two changes of the other store.
    m.open("launcher", "settings").remove("x");
    m.injectCommitFault(StoreFault::IoError);
    EXPECT_FALSE(m.commitFinal());
    EXPECT_EQ(m.unsaved(), "2 changes to \"save\" of 7, 1 change to \"settings\" of launcher");
    // The failed final commit keeps its changes, so the same call succeeds once the fault is
    // lifted and then has nothing left to name.
    m.injectCommitFault(StoreFault::None);
    EXPECT_TRUE(m.commitFinal());
    EXPECT_EQ(m.unsaved(), "");
}

// ---------------------------------------------------------------------------------------------
// Instances, read-only files, damage

// Children open the same new directory at once; each reports by exit code.
TEST(StoreInstances, SecondProcessOnANewDirectoryIsRefused) {
    for (int round = 0; round < 10; ++round) {
        SCOPED_TRACE(round);
        TempDir dir;
        const std::string db = dir.file("data/vandrel.db");
        // Two pipes are used as gates and never carry data. A reader blocks until the last write
        // end is closed and then gets 0 bytes, so closing one descriptor in the parent releases
        // both children together.
        int go[2], done[2];
        ASSERT_EQ(pipe(go), 0);
        ASSERT_EQ(pipe(done), 0);
        pid_t kids[2];
        for (pid_t& kid : kids) {
            kid = fork();
            ASSERT_GE(kid, 0);
            if (kid == 0) {
                // Each child must close its inherited write ends. A copy left open in a child
                // would keep the pipe from reaching its end, and the reads would block for good.
                close(go[1]);
                close(done[1]);
                char b;
                // Anything but the end of the pipe means the gate failed, and exit code 9 tells
                // that apart from a result of the test itself.
                if (read(go[0], &b, 1) != 0) _exit(9);
                StoreManager m(db);
                if (m.refused())
                    _exit(m.recoveryMessage().find("another running instance") != std::string::npos ? 10
                                                                                                    : 11);
                if (!m.recoveryMessage().empty()) _exit(12);
                m.open("1", "save").set("winner", int32_t(getpid()));
                m.commit();
                if (m.commits() != 1) _exit(13);
                // Holds the directory until the parent has seen the other one refused.
                if (read(done[0], &b, 1) != 0) _exit(14);
                _exit(0);
            }
        }
        close(go[0]);
        close(done[0]);
        close(go[1]);  // both start now
        // Whoever wins waits at the second gate, so the first child to finish must be the refused
        // one, with code 10. Only then is the gate opened for the winner.
        int first = 0, firstPid = 0;
        for (;;) {
            firstPid = waitpid(-1, &first, 0);
            if (firstPid > 0 || errno != EINTR) break;
        }
        close(done[1]);
        const pid_t other = firstPid == kids[0] ? kids[1] : kids[0];
        const int second = waitChild(other);
        ASSERT_TRUE(WIFEXITED(first) && WIFEXITED(second));
        EXPECT_EQ(WEXITSTATUS(first), 10);
        EXPECT_EQ(WEXITSTATUS(second), 0);
        // The refused instance must not have taken the winner's half-made database for a damaged
        // one and moved it away.
        EXPECT_TRUE(filesStartingWith(dir.path() / "data", "vandrel.db.corrupt").empty());
        StoreManager m(db);
        EXPECT_EQ(m.recoveryMessage(), "");
        // The winner saved its own process id, so the value shows that the surviving data came
        // from the child that was let in.
        EXPECT_EQ(m.open("1", "save").getInt("winner"), other);
    }
}

// A lock file that cannot be taken keeps the program from starting, rather than letting a second
// instance run; the child reports by exit code (as root, it runs as another user).
TEST(StoreInstances, LockFileThatCannotBeTakenRefusesTheStart) {
    struct Case {
        const char* name;
        std::function<void(const std::string& lock)> make;
        const char* why;
    };
    // Each case puts something at the lock's path that can't serve as a lock file, together with
    // the part of the message that names the cause. A link is refused whether or not its target
    // exists.
    const Case cases[] = {
        {"dangling symbolic link",
         [](const std::string& lock) { ASSERT_EQ(symlink((lock + "-target").c_str(), lock.c_str()), 0); },
         "symbolic link"},
        {"symbolic link to a file",
         [](const std::string& lock) {
             writeFile(lock + "-target", "");
             ASSERT_EQ(symlink((lock + "-target").c_str(), lock.c_str()), 0);
         },
         "symbolic link"},
        {"file that cannot be opened",
         [](const std::string& lock) {
             writeFile(lock, "");
             ASSERT_EQ(chmod(lock.c_str(), 0), 0);
         },
         "Permission denied"},
        {"directory", [](const std::string& lock) { ASSERT_EQ(mkdir(lock.c_str(), 0777), 0); },
         "Is a directory"},
        {"FIFO", [](const std::string& lock) { ASSERT_EQ(mkfifo(lock.c_str(), 0666), 0); },
         "not a regular file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        // mkdtemp creates the directory for its owner alone. When the child drops to another user
        // it still has to reach the files and create new ones, or it would fail for a reason other
        // than the one under test.
        ASSERT_EQ(chmod(dir.path().c_str(), 0777), 0);
        const std::string db = dir.file("vandrel.db");
        const std::string lock = db + ".lock";
        c.make(lock);
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            // Permission bits do not hold back root, so the child gives up that identity first.
            // The group is changed before the user, because after setuid the process no longer has
            // the right to change it.
            if (getuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(2);
            std::vector<std::string> traces;
            setTraceSink([&](const std::string& m) { traces.push_back(m); });
            StoreManager m(db);
            if (!m.refused()) _exit(3);
            if (m.recoveryMessage().find(lock + ", which keeps a second instance away, cannot be taken") ==
                std::string::npos)
                _exit(4);
            if (m.recoveryMessage().find(c.why) == std::string::npos) _exit(5);
            _exit(0);
        }
        const int status = waitChild(pid);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0);
        // The refusal has to come before the database is opened or created, so no file may exist
        // at its path.
        EXPECT_FALSE(fs::exists(db)) << "the database was opened";
    }
}

// Run as root, permissions only bind after dropping to another user; the child reports by
// exit code.
TEST(StoreReadOnly, ReadOnlyFileOrDirectoryStillContinues) {
    struct Case {
        const char* name;
        mode_t dirMode, fileMode;
        bool oldLayout = false;  // kept as it is, and read
    };
    // A directory of mode 0555 also prevents new files beside the database, such as a log or a
    // lock, so reading must work without them. With 0777 only the database itself is closed to
    // writing.
    const Case cases[] = {
        {"read-only file", 0777, 0444},
        {"read-only directory", 0555, 0444},
        {"read-only file of the old layout", 0777, 0444, true},
        {"read-only directory, old layout", 0555, 0444, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const std::string db = dir.file("vandrel.db");
        if (c.oldLayout) {
            oldDatabase(db);
            rawSql(db,
                   "INSERT INTO store_values VALUES(CAST('5' AS BLOB), CAST('save' AS BLOB), CAST('view' AS "
                   "BLOB), "
                   "CAST('tmain3' AS BLOB))");
        } else {
            StoreManager m(db);
            m.open("5", "save").set("view", "main3"s);
            m.commit();
        }
        // Taken after the writer has closed and before the modes change, so any later difference
        // comes from the child.
        const std::string before = readFile(db);
        ASSERT_EQ(chmod(db.c_str(), c.fileMode), 0);
        ASSERT_EQ(chmod(dir.path().c_str(), c.dirMode), 0);
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            if (getuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(2);
            std::vector<std::string> traces;
            setTraceSink([&](const std::string& m) { traces.push_back(m); });
            StoreManager m(db);
            if (!m.readOnly()) _exit(3);
            Store s = m.open("5", "save");
            if (s.getText("view") != "main3") _exit(4);
            if (m.notice().find("read-only") == std::string::npos) _exit(5);
            if (m.recoveryMessage().find("continued") == std::string::npos) _exit(6);
            // The change is readable during this run and stays pending, since there is nowhere to
            // save it. One trace in total means the failed commit did not repeat what was said at
            // the start.
            s.set("view", "main4"s);
            m.commit();
            if (s.getText("view") != "main4" || !m.pending()) _exit(7);
            if (traces.size() != 1) _exit(8);
            if (c.oldLayout && m.open("1", "save").getList("slot0") != List{true, true, "i5"s}) _exit(9);
            _exit(0);
        }
        const int status = waitChild(pid);
        // Restored before the assertions, because a failing ASSERT leaves the test at once and
        // TempDir could not empty a directory without write permission.
        chmod(dir.path().c_str(), 0700);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0);
        EXPECT_TRUE(filesStartingWith(dir.path(), "vandrel.db.corrupt").empty());
        EXPECT_TRUE(readFile(db) == before) << "the file was changed";
    }
}

TEST(StoreDamage, DamagedPageKeepsEveryRowThatStillReads) {
    TempDir dir;
    const std::string db = dir.file("stores.db");
    damagedDatabase(db);
    TraceCapture traces;
    StoreManager m(db);
    const std::string& msg = m.recoveryMessage();
    ASSERT_NE(msg.find("moved to"), std::string::npos) << msg;
    size_t kept = 0;
    for (int i = 0; i < 100; ++i) {
        Store s = m.open("1", "s" + std::to_string(i));
        const auto keys = s.keys();
        // A store is one row with one body, so it is either whole with its four keys or missing
        // altogether; a partial one would be an error here.
        EXPECT_TRUE(keys.empty() || keys.size() == 4u) << s.name();
        for (const std::string& k : keys) EXPECT_EQ(s.getText(k), std::string(100, 'v')) << s.name() << k;
        kept += keys.size();
    }
    // Of 400 values more than half must survive and at least one must be lost. The upper bound
    // shows that the page really held data, and the total must match the number in the message.
    EXPECT_GT(kept, 200u);
    EXPECT_LT(kept, 400u);
    EXPECT_NE(msg.find("keeping the " + std::to_string(kept) + " saved values"), std::string::npos) << msg;
    // Rows on both sides of the damaged page: the first and the last store in order.
    EXPECT_EQ(m.open("1", "s0").keys().size(), 4u);
    EXPECT_EQ(m.open("1", "s99").keys().size(), 4u);
}

// Both layouts are salvaged, and a store whose body is damaged part-way keeps what precedes it.
TEST(StoreDamage, SalvageReadsEitherLayoutAndPartOfADamagedBody) {
    struct Case {
        const char* name;
        std::function<void(const std::string&)> make;
        size_t kept;
    };
    const Case cases[] = {
        {"old layout",
         [](const std::string& db) {
             oldDatabase(db);
             // Moves the log into the main file and empties it, so that the page damaged
             // afterwards is the one that is read.
             rawSql(db, "PRAGMA wal_checkpoint(TRUNCATE);");
         },
         oldRows().size()},
        {"body damaged part-way",
         [](const std::string& db) {
             {
                 StoreManager m(db);
                 m.open("1", "save").set("a", true);
                 m.open("2", "save").set("b", true);
             }
             // The body reads as a = "b1", then a key z whose value claims 99 bytes where two
             // follow. Only a is kept, and with b of the other owner that makes two values.
             rawSql(db, "UPDATE stores SET body = " + blob("1:a2:b11:z99:b1") +
                            " WHERE owner = CAST('1' AS BLOB)");
         },
         2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const std::string db = dir.file("stores.db");
        c.make(db);
        // A damaged page in another table: the integrity check fails, the stores all read.
        rawSql(db,
               "CREATE TABLE pad(x); WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i "
               "< 40) "
               "INSERT INTO pad SELECT randomblob(500) FROM n;");
        // The check for a log comes after the last raw SQL, as a page still in the log would hide
        // the damage. The last 4096 bytes are then overwritten, behind the table filled just
        // before.
        std::string bytes = readFile(db);
        ASSERT_FALSE(fs::exists(db + "-wal"));
        ASSERT_GT(bytes.size(), 4u * 4096);
        bytes.replace(bytes.size() - 4096, 4096, garbage(4096, 9));
        writeFile(db, bytes);
        TraceCapture traces;
        StoreManager m(db);
        ASSERT_NE(m.recoveryMessage().find("keeping the " + std::to_string(c.kept) + " saved"),
                  std::string::npos)
            << m.recoveryMessage();
        // The expected number tells the two cases apart: the old rows are compared in full, the
        // damaged body by its two surviving keys.
        if (c.kept == oldRows().size()) {
            expectOldRows(m);
        } else {
            EXPECT_EQ(m.open("1", "save").keys(), std::vector<std::string>{"a"});
            EXPECT_EQ(m.open("2", "save").getBool("b"), true);
        }
    }
}

// One damaged byte in a body costs the entry it falls in, at most. The save of a game under way,
// its body damaged at one byte, then opened twice; the entries are in key order.
TEST(StoreDamage, OneDamagedByteCostsAtMostItsEntry) {
    const std::vector<std::pair<std::string, Value>> save = {
        {"inven1", List{true, true, int32_t{4}, "i4"s}},
        {"inven2", List{}},
        {"labelname", "main3"s},
        {"puzzlesolved1", true},
        {"rope_taken", true},
        {"saved", "saved"s},
        {"timeCount", int32_t{42}},
    };
    // Where the byte is: its offset in the body, given the body and the start of its table.
    struct Case {
        const char* name;
        std::function<size_t(const std::string& body, size_t table)> at;
        char to;
        const char* lost;  // the key that no longer reads, or null
    };
    // Finds the byte by searching for text in the finished body, so a case doesn't depend on
    // absolute positions. The second parameter, the start of the table, is ignored.
    auto in = [](const char* text, size_t offset) {
        return [=](const std::string& body, size_t) { return body.find(text) + offset; };
    };
    // The table: per entry a one-byte length and a four-byte checksum; its own length and checksum last.
    auto record = [](size_t entry, size_t offset) {
        return [=](const std::string&, size_t table) { return table + 5 * entry + offset; };
    };
    // In the third case 42 becomes 52, a perfectly valid integer, so only the checksum can reveal
    // it. record(4, 2) falls into the checksum of the fifth entry, rope_taken, and record(1, 0) is
    // the length of inven2. Damage in the table, in the mark before it or in its last eight bytes
    // must cost no entry, as the entries can be read without it.
    const Case cases[] = {
        {"key length (9:labelname to x:)", in("9:labelname", 0), 'x', "labelname"},
        {"value length", in("3:i42", 0), '4', "timeCount"},
        {"value (a value that still decodes)", in("i42", 1), '5', "timeCount"},
        {"key", in("5:saved", 2), 'D', "saved"},
        // A damaged table: the entries are read one after the other, as without one.
        {"checksum of an entry", record(4, 2), '\x7f', nullptr},
        {"length of an entry in the table", record(1, 0), '\x7f', nullptr},
        {"mark before the table", [](const std::string&, size_t table) { return table - 1; }, '1', nullptr},
        {"length of the table", [](const std::string& b, size_t) { return b.size() - 8; }, '\x7f', nullptr},
        {"checksum of the table", [](const std::string& b, size_t) { return b.size() - 1; }, '\x7f', nullptr},
    };
    const std::string bodyOf = "SELECT body FROM stores WHERE store = CAST('abcd' AS BLOB)";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const std::string db = dir.file("vandrel.db");
        {
            StoreManager m(db);
            for (const auto& [k, v] : save) m.open("5", "abcd").set(k, v);
            m.open("5", "other").set("k", true);
        }
        std::string body = rawQuery(db, bodyOf);
        // The last eight bytes are the table's length and its checksum. Seven entries of five
        // bytes make a table of 35, so in a body of n bytes it starts at n - 43, and the mark
        // stands one byte before.
        const size_t table = body.size() - 8 - le32(body.substr(body.size() - 8));
        const size_t at = c.at(body, table);
        ASSERT_LT(at, body.size());
        // The byte must really change, or the case would test an undamaged body.
        ASSERT_NE(body[at], c.to);
        body[at] = c.to;
        rawSql(db, "UPDATE stores SET body = " + blob(body) + " WHERE store = CAST('abcd' AS BLOB)");
        {
            TraceCapture traces;
            StoreManager m(db);
            EXPECT_NE(m.recoveryMessage().find("\"abcd\" of 5"), std::string::npos) << m.recoveryMessage();
            // The message must name the damaged store only; the intact one beside it is not
            // mentioned.
            EXPECT_EQ(m.recoveryMessage().find("\"other\""), std::string::npos) << m.recoveryMessage();
            EXPECT_EQ(traces.lines, std::vector<std::string>{m.recoveryMessage()});
            EXPECT_FALSE(m.readOnly());
            // A copy of the file as it was, damaged byte and all.
            const auto copies = filesStartingWith(dir.path(), "vandrel.db.damaged-");
            // The copy has to exist before the body is rewritten, as it is then the only place
            // where the damaged bytes remain. Its content is compared with the body as it was put
            // in.
            ASSERT_EQ(copies.size(), 1u);
            EXPECT_NE(m.recoveryMessage().find(copies[0]), std::string::npos);
            EXPECT_TRUE(rawQuery(copies[0], bodyOf) == body);
        }
        StoreManager m(db);
        EXPECT_EQ(m.recoveryMessage(), "") << "rewritten without the damage";
        Store s = m.open("5", "abcd");
        size_t survived = 0;
        for (const auto& [k, v] : save) {
            // Exactly the named key may be missing, and each other key must have its original
            // value, not just some value. Six or seven entries remain, depending on the case.
            const bool gone = c.lost && k == c.lost;
            EXPECT_EQ(s.get(k), gone ? std::nullopt : std::optional<Value>(v)) << k;
            survived += s.get(k).has_value();
        }
        EXPECT_EQ(survived, save.size() - (c.lost ? 1 : 0));
        EXPECT_EQ(m.open("5", "other").getBool("k"), true);
        // Opening the repaired file again must not make a second copy.
        EXPECT_EQ(filesStartingWith(dir.path(), "vandrel.db.damaged-").size(), 1u);
    }
}

// Without room for the copy nothing damaged is rewritten: the file size limit stands in for a
// full disk, and the child reports by exit code.
TEST(StoreDamage, DamagedBodyIsLeftAloneWhenNoCopyCanBeKept) {
    TempDir dir;
    const std::string db = dir.file("vandrel.db");
    {
        StoreManager m(db);
        m.open("5", "abcd").set("labelname", "main3"s);
        m.open("5", "abcd").set("saved", "saved"s);
        // Makes the file larger than the 100 KiB that the child may write, so it is the copy of
        // the database that fails. The damaged store itself is small.
        m.open("launcher", "padding").set("p", std::string(300 * 1024, 'p'));
    }
    const std::string bodyOf = "SELECT body FROM stores WHERE store = CAST('abcd' AS BLOB)";
    std::string body = rawQuery(db, bodyOf);
    // Turns the length of the first key into a letter, so that entry can't be read while "saved"
    // behind it still can.
    body[body.find("9:labelname")] = 'x';
    rawSql(db, "UPDATE stores SET body = " + blob(body) + " WHERE store = CAST('abcd' AS BLOB)");
    ASSERT_FALSE(fs::exists(db + "-wal"));
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        std::vector<std::string> traces;
        setTraceSink([&](const std::string& m) { traces.push_back(m); });
        signal(SIGXFSZ, SIG_IGN);
        const rlimit lim{100 * 1024, 100 * 1024};  // the file is larger: a copy does not fit
        if (setrlimit(RLIMIT_FSIZE, &lim) != 0) _exit(2);
        StoreManager m(db);
        // Without a copy, a rewrite would destroy the damaged bytes for good, so the manager must
        // fall back to read-only. The readable entry is still served, and new writes stay pending.
        if (!m.readOnly()) _exit(3);
        if (m.recoveryMessage().find("a copy of it cannot be made") == std::string::npos) _exit(4);
        if (m.notice().find("could not be copied") == std::string::npos || traces.size() != 1) _exit(5);
        Store s = m.open("5", "abcd");
        if (s.getText("saved") != "saved" || s.get("labelname")) _exit(6);
        s.set("later", true);
        m.commit();
        if (!m.pending()) _exit(7);
        _exit(0);
    }
    const int status = waitChild(pid);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    // The bytes in the row are compared and not what a manager makes of them, so a silent repair
    // would be noticed.
    EXPECT_TRUE(rawQuery(db, bodyOf) == body) << "the damaged body was rewritten";
    EXPECT_TRUE(filesStartingWith(dir.path(), "vandrel.db.damaged-").empty());
}

// Bodies as this program wrote them before they had a table still read, and one damaged that way
// keeps the entries before the damage.
TEST(StoreDamage, BodiesWithoutATableStillRead) {
    struct Case {
        std::string body;
        std::vector<std::string> keys;
        bool intact;
    };
    // The first body reads as a = "b1" and b = "i7". In the second an x stands where a length
    // belongs, and in the third the value of b claims nine bytes where two are left. Without a
    // table there is nothing to find the next entry by, so reading stops there and keeps a.
    const Case cases[] = {
        {"1:a2:b11:b2:i7", {"a", "b"}, true},
        {"1:a2:b1x:b2:i7", {"a"}, false},
        {"1:a2:b11:b9:i7", {"a"}, false},
        {"", {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        BodyEntries out;
        const BodyRead r = decodeBody(c.body, out);
        std::vector<std::string> keys;
        for (const auto& [k, v] : out) keys.push_back(k);
        EXPECT_EQ(keys, c.keys);
        EXPECT_EQ(r.intact, c.intact);
        EXPECT_EQ(r.endLost, !c.intact);
    }
    // A body with a table reads whole to a reader of entries alone: up to the '#'.
    std::string body;
    // The values are passed already encoded, so "i7" is written as 2:i7. The entries come first
    // and the mark ends them, which lets a reader that knows only entries get them all before it
    // meets the table.
    encodeBody({{"a", "b1"}, {"b", "i7"}}, body);
    EXPECT_EQ(body.substr(0, body.find('#')), "1:a2:b11:b2:i7");
}

// An older program that knows only the old layout moves today's file aside under the name it
// gives a file it cannot use, and starts an empty file of its own layout, where it may save a
// little. Started again, today's program takes its file back when that holds more.
TEST(StoreOldLayout, FileSetAsideByAnOlderProgramIsTakenBack) {
    const std::string aside = "vandrel.db.corrupt-20260101-120000";
    struct Case {
        const char* name;
        int olderValues;                                // saved by the older program in its own file
        std::function<void(const std::string&)> spoil;  // done to the file set aside
        bool takenBack;
    };
    // The file set aside holds the 13 old rows and five values from the game step and its two
    // texts, 18 in all. Two values in the older program's file are fewer, so the file is taken
    // back; 40 are more, so it stays. A damaged file or one with a higher version is left where it
    // is, even against an empty one.
    const Case cases[] = {
        {"older file empty", 0, nullptr, true},
        {"older file holds fewer values", 2, nullptr, true},
        {"older file holds more values", 40, nullptr, false},
        {"file set aside is damaged", 0,
         [](const std::string& f) {
             std::string bytes = readFile(f);
             bytes.replace(bytes.size() - 4096, 4096, garbage(4096, 5));
             writeFile(f, bytes);
         },
         false},
        {"file set aside is of a newer layout", 0,
         [](const std::string& f) { rawSql(f, "PRAGMA user_version = 3;"); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const std::string db = dir.file("vandrel.db");
        oldDatabase(db);
        {
            StoreManager m(db);  // converted
            RopeSave game{m.open("5", "save")};
            game.save.set("labelname", "main3"s);
            game.save.set("saved", "saved"s);
            game.playStep();
        }
        // The older program's refusal.
        ASSERT_FALSE(fs::exists(db + "-wal"));
        fs::rename(db, dir.file(aside));
        ASSERT_EQ(rawQuery(dir.file(aside), "PRAGMA user_version"), "2");
        // An empty function marks the cases where the file is left as it was, and calling it would
        // throw.
        if (c.spoil) c.spoil(dir.file(aside));
        std::string sql =
            "PRAGMA journal_mode=WAL; CREATE TABLE store_values(owner BLOB NOT NULL, store BLOB NOT NULL, "
            "key "
            "BLOB NOT NULL, value BLOB NOT NULL, PRIMARY KEY(owner, store, key)) WITHOUT ROWID; PRAGMA "
            "user_version = 1;";
        for (int i = 0; i < c.olderValues; ++i)
            sql += "INSERT INTO store_values VALUES(CAST('launcher' AS BLOB), CAST('settings' AS BLOB), " +
                   blob("k" + std::to_string(i)) + ", CAST('b1' AS BLOB));";
        rawSql(db, sql);

        std::string message;
        {
            TraceCapture traces;
            StoreManager m(db);
            message = m.recoveryMessage();
            EXPECT_FALSE(m.readOnly());
            RopeSave game{m.open("5", "save")};
            if (c.takenBack) {
                EXPECT_NE(message.find("taken back"), std::string::npos) << message;
                EXPECT_NE(message.find(aside), std::string::npos) << message;
                EXPECT_EQ(traces.lines, std::vector<std::string>{message});
                // Continue as before.
                EXPECT_EQ(game.save.getText("labelname"), "main3");
                EXPECT_EQ(game.save.getText("saved"), "saved");
                // The rope and its flag must come back together with the file, so a further step
                // adds nothing.
                game.playStep();
                EXPECT_EQ(game.ropes(), 1);
                expectOldRows(m);
                EXPECT_FALSE(fs::exists(dir.file(aside)));
            } else {
                EXPECT_EQ(message.find("taken back"), std::string::npos) << message;
                EXPECT_EQ(game.save.get("labelname"), std::nullopt);
                EXPECT_TRUE(fs::exists(dir.file(aside)));
            }
            // The older program's values are in the file it started, not in the one taken back.
            if (!c.takenBack) {
                EXPECT_EQ(m.open("launcher", "settings").keys().size(), static_cast<size_t>(c.olderValues));
            }
            // Saved by the destructor in both outcomes, which shows that whichever file is now in
            // use accepts writes.
            m.open("5", "save").set("after", true);
        }
        // The older program's file: kept when it held values, else replaced.
        const auto replaced = filesStartingWith(dir.path(), "vandrel.db.replaced-");
        // A file holding values must not be lost when it makes way, and the message has to say
        // where it went. An empty one leaves no such copy, and without a take-back nothing is
        // replaced.
        if (c.takenBack && c.olderValues > 0) {
            ASSERT_EQ(replaced.size(), 1u);
            EXPECT_NE(message.find(replaced[0]), std::string::npos) << message;
            EXPECT_EQ(rawQuery(replaced[0], "SELECT count(*) FROM store_values"),
                      std::to_string(c.olderValues));
        } else {
            EXPECT_TRUE(replaced.empty());
        }
        // The next start finds nothing to do.
        StoreManager m(db);
        // The second start must not weigh the two files again, even where the one set aside is
        // still there: it says nothing and goes on with the file chosen before.
        EXPECT_EQ(m.recoveryMessage(), "");
        EXPECT_EQ(m.open("5", "save").getText("labelname"),
                  c.takenBack ? std::optional("main3"s) : std::nullopt);
        EXPECT_EQ(m.open("5", "save").getBool("after"), true);
    }
}

}  // namespace
}  // namespace platform
