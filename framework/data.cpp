/*
 * Holds one game's saved and session state: declared flags, added members and a handful of fixed
 * settings, all reachable by name. The constructor builds the flag index and member map from the
 * game's tables. Named reads and writes then go through lookups that try the fixed settings, the
 * flags and the members, with the value types checked on writing. resets() puts back what a new
 * game clears, and restoreFrom() reloads what the store kept. The tables are held by pointer, so
 * they must outlive the object.
 */
#include <algorithm>
#include <cmath>
#include <sstream>

#include "framework/game.hpp"

namespace framework {

using platform::Value;

// The conditions are joined by "and"; empty lists and an absent test pass, so a default FlagTest
// holds.
bool FlagTest::holds(GameMc& g) const {
    for (const auto& f : allTrue)
        if (!g.flag(f)) return false;
    for (const auto& f : allFalse)
        if (g.flag(f)) return false;
    return !test || test(g);
}

// ---------------------------------------------------------------- Data

namespace {
// describe() dereferences value() for these names unchecked, so a name added here needs a branch
// in value() as well.
const char* const kGeneric[] = {"langvar", "volumse", "bgsoundon", "effctsound", "timeCount", "currentlabel"};

// Compares which alternative is held, not the contents: int32_t 1 and double 1.0 differ.
bool sameType(const Value& a, const Value& b) { return a.index() == b.index(); }

std::string asText(const Value& v) {
    if (auto b = std::get_if<bool>(&v)) return *b ? "true" : "false";
    if (auto i = std::get_if<int32_t>(&v)) return std::to_string(*i);
    if (auto s = std::get_if<std::string>(&v)) return *s;
    return platform::describeValue(v);
}
}  // namespace

Data::Data(const GameTables& tables) : tables_(&tables) {
    for (const auto& f : tables.flags) {
        // A repeated name keeps its first index, so flagNames_ and flags_ stay parallel and free
        // of duplicates.
        if (flagIndex_.count(f)) continue;
        flagIndex_[f] = flagNames_.size();
        flagNames_.push_back(f);
    }
    flags_.assign(flagNames_.size(), 0);
    // An absent list means every declared flag; a list that is present but empty means none.
    resetFlags_ = tables.resetList ? *tables.resetList : flagNames_;
    restoreFlags_ = tables.restoreList ? *tables.restoreList : flagNames_;
    for (const auto& m : tables.members) members_[m.name] = m.start;
}

void Data::enablefalse() {
    if (!stageIns) return;
    stageIns->mouseEnabled = false;
    stageIns->mouseChildren = false;
}

void Data::enabletrue() {
    if (!stageIns) return;
    stageIns->mouseEnabled = true;
    stageIns->mouseChildren = true;
}

// With no stage, or with just one of the two switches off, this reads unlocked.
bool Data::locked() const { return stageIns && !stageIns->mouseEnabled && !stageIns->mouseChildren; }

void Data::resets() {
    volumse = 1;
    langvar = 1;
    bgsoundon = false;
    effctsound = false;
    timeCount = 0;
    currentlabel = "main1";
    // Flags left out of the reset list keep their value, as do members not marked reset.
    for (const auto& f : resetFlags_) setFlag(f, false);
    for (const auto& m : tables_->members)
        if (m.reset) members_[m.name] = m.start;
}

bool Data::isFlag(const std::string& name) const { return flagIndex_.count(name) > 0; }

// An undeclared name reads false (a Boolean added member reads its value).
bool Data::flag(const std::string& name) const {
    // A declared flag hides a member of the same name.
    auto it = flagIndex_.find(name);
    if (it == flagIndex_.end()) {
        auto m = members_.find(name);
        if (m != members_.end())
            if (auto b = std::get_if<bool>(&m->second)) return *b;
        return false;
    }
    return flags_[it->second] != 0;
}

// Returns false, with a trace, when the name is neither a flag nor a member holding a bool.
bool Data::setFlag(const std::string& name, bool v) {
    auto it = flagIndex_.find(name);
    if (it != flagIndex_.end()) {
        flags_[it->second] = v;
        return true;
    }
    auto m = members_.find(name);
    if (m != members_.end() && std::holds_alternative<bool>(m->second)) {
        m->second = v;
        return true;
    }
    platform::trace("flag \"" + name + "\" is not declared by this game; nothing set");
    return false;
}

bool Data::has(const std::string& name) const {
    if (isFlag(name) || members_.count(name)) return true;
    return std::any_of(std::begin(kGeneric), std::end(kGeneric), [&](const char* g) { return name == g; });
}

std::optional<Value> Data::value(const std::string& name) const {
    if (name == "langvar") return Value{langvar};
    if (name == "volumse") return Value{volumse};
    if (name == "bgsoundon") return Value{bgsoundon};
    if (name == "effctsound") return Value{effctsound};
    if (name == "timeCount") return Value{timeCount};
    if (name == "currentlabel") return Value{currentlabel};
    if (isFlag(name)) return Value{flag(name)};
    auto m = members_.find(name);
    if (m != members_.end()) return m->second;
    return std::nullopt;
}

// The comma expressions assign and then return true. A fixed name given a wrong type falls through
// to the later lookups, except volumse, which returns false at once.
bool Data::setValue(const std::string& name, const Value& v) {
    auto i = std::get_if<int32_t>(&v);
    auto b = std::get_if<bool>(&v);
    auto s = std::get_if<std::string>(&v);
    if (name == "langvar" && i) return langvar = *i, true;
    if (name == "timeCount" && i) return timeCount = *i, true;
    if (name == "volumse") {
        // Out-of-range volumes are pulled in, not refused: 1.5 is stored as 1 and still returns
        // true.
        if (auto d = std::get_if<double>(&v)) return volumse = std::clamp(*d, 0.0, 1.0), true;
        if (i) return volumse = std::clamp<double>(*i, 0, 1), true;
        return false;
    }
    if (name == "bgsoundon" && b) return bgsoundon = *b, true;
    if (name == "effctsound" && b) return effctsound = *b, true;
    if (name == "currentlabel" && s) return currentlabel = *s, true;
    if (isFlag(name)) return b ? setFlag(name, *b) : false;
    auto m = members_.find(name);
    // A member keeps the type it started with.
    if (m != members_.end() && sameType(m->second, v)) {
        m->second = v;
        return true;
    }
    platform::trace("member \"" + name + "\" is not declared or has another type; nothing set");
    return false;
}

std::vector<std::pair<std::string, std::string>> Data::describe() const {
    std::vector<std::pair<std::string, std::string>> out;
    for (const char* g : kGeneric) out.emplace_back(g, asText(*value(g)));
    for (size_t i = 0; i < flagNames_.size(); ++i)
        out.emplace_back(flagNames_[i], flags_[i] ? "true" : "false");
    for (const auto& m : tables_->members) out.emplace_back(m.name, asText(members_.at(m.name)));
    return out;
}

// Missing or unusable entries become defaults, not leftovers of the current session. Members
// without a restore mark or store key are left as they are.
void Data::restoreFrom(const platform::Store& store) {
    auto t = store.getInt("timeCount");
    // A count outside a sane play time (negative or beyond a week) is malformed and reads as absent.
    timeCount = t && *t >= 0 && *t <= kMaxPlaySeconds ? *t : 0;
    for (const auto& f : restoreFlags_) setFlag(f, store.getBool(f).value_or(false));
    for (const auto& m : tables_->members) {
        if (!m.restore || m.storeKey.empty()) continue;
        auto v = store.get(m.storeKey);
        // A stored value of another type than the member's start value is dropped for that start
        // value.
        members_[m.name] = v && sameType(*v, m.start) ? *v : m.start;
    }
}

// Both ends are included: prefix "a", 1 to 3, suffix "b" appends a1b, a2b, a3b. If from is above
// to, nothing is added.
void appendNumbered(std::vector<std::string>& out, const std::string& prefix, int from, int to,
                    const std::string& suffix) {
    for (int k = from; k <= to; ++k) out.push_back(prefix + std::to_string(k) + suffix);
}

}  // namespace framework
