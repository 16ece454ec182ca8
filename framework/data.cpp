#include <algorithm>
#include <cmath>
#include <sstream>

#include "framework/game.hpp"

namespace framework {

using platform::Value;

// ---------------------------------------------------------------- families

namespace {

RouteDef to(std::string name, std::string view) { return RouteDef{std::move(name), std::move(view), {}, {}}; }

void addAll(std::vector<RouteDef>& r, std::initializer_list<const char*> names, const char* view) {
    for (const char* n : names) r.push_back(to(n, view));
}

std::vector<RouteDef> familyARoutes() {
    std::vector<RouteDef> r;
    addAll(r, {"main1", "main1A", "main1B"}, "main1");
    addAll(r, {"main2", "main2A", "main2B"}, "main2");
    addAll(r, {"main3", "main3B", "main3A"}, "main3");
    addAll(r, {"main4", "main4A", "main4B", "main4C"}, "main4");
    addAll(r, {"main5", "bmain5", "main5A", "main5C"}, "main5");
    addAll(r, {"main6"}, "main6");
    return r;
}

std::vector<RouteDef> familyBRoutes() {
    return {to("bzoom3", ""),  // taken, does nothing
            to("bzoom1", "zoom1"),   to("bzoom32", "zoom32"), to("bzoom9", "zoom9"), to("main2", "main2"),
            to("main1", "main1"),    to("main4", "main4"),    to("bmain2", "main2"), to("main3", "main3"),
            to("bzoom27", "zoom27"), to("iner2", "iner2")};
}

}  // namespace

std::vector<RouteDef> roomRoutes(int count) {
    std::vector<RouteDef> r;
    for (int i = 1; i <= count; ++i) r.push_back(to("main" + std::to_string(i), "main" + std::to_string(i)));
    return r;
}

FamilyConfig familyConfig(Family f, const FamilyTweaks& tweaks,
                          const std::optional<std::vector<RouteDef>>& routes) {
    FamilyConfig c;
    c.family = f;
    switch (f) {
        case Family::A:
            c.routes = familyARoutes();
            break;
        case Family::APrime:
            c.buttonSound = "arrowsnd";
            c.navSound = "arrowsnd";
            c.continueDelayMs = 0;
            c.instDelayMs = 200;
            c.newGameSoundAfterClear = true;
            c.captions = CaptionStyle::Text;
            c.routes = familyARoutes();
            c.routes.push_back(to("main7", "main7"));
            c.routes.push_back(to("main8", "main8"));
            break;
        case Family::B:
            c.buttonSound = "arrowsnd";
            c.navSound = "arrowsnd";
            c.instDelayMs = 200;
            c.language = LanguageRestore::LangvarFirst;
            c.timerWritesSaved = false;
            c.captions = CaptionStyle::Text;
            c.effectsFullVolume = true;
            c.removelUnhooksHover = true;
            c.hasCloseBtn1 = false;
            c.hasClstn = true;
            c.routes = familyBRoutes();
            break;
        case Family::C:
        case Family::CPrime:
            c.buttonSound = "";
            c.navSound = "arrowsnd";
            c.continueDelayMs = 0;
            c.continueSound = false;
            c.instDelayMs = 0;
            c.instSound = false;
            c.newGameSound = false;
            c.timerWritesSaved = false;
            c.captions = CaptionStyle::TextShown;
            c.removelUnhooksHover = true;
            c.startClearsBackFrame = false;
            c.hasCloseBtn1 = false;
            if (f == Family::CPrime) {
                c.language = LanguageRestore::None;
                c.newGameAlwaysClears = true;
                c.routes = roomRoutes(6);
            } else {
                c.routes = {to("main1", "main1"), to("main2", "main2"), to("main3", "main3"),
                            to("bmain3", "main3"), to("main4", "main4")};
            }
            break;
    }
    if (routes) c.routes = *routes;
    if (!tweaks.routesWithout.empty())
        std::erase_if(c.routes, [&](const RouteDef& r) {
            return std::find(tweaks.routesWithout.begin(), tweaks.routesWithout.end(), r.name) !=
                   tweaks.routesWithout.end();
        });
    c.routes.insert(c.routes.begin(), tweaks.routesFirst.begin(), tweaks.routesFirst.end());
    if (tweaks.scrollWindow) c.scrollWindow = *tweaks.scrollWindow;
    if (tweaks.hasClstn) c.hasClstn = *tweaks.hasClstn;
    if (tweaks.visibletrueUnlocks) c.visibletrueUnlocks = *tweaks.visibletrueUnlocks;
    return c;
}

bool FlagTest::holds(GameMc& g) const {
    for (const auto& f : allTrue)
        if (!g.flag(f)) return false;
    for (const auto& f : allFalse)
        if (g.flag(f)) return false;
    return !test || test(g);
}

// ---------------------------------------------------------------- Data

namespace {
const char* const kGeneric[] = {"langvar", "volumse", "bgsoundon", "effctsound", "timeCount", "currentlabel"};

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
        if (flagIndex_.count(f)) continue;
        flagIndex_[f] = flagNames_.size();
        flagNames_.push_back(f);
    }
    flags_.assign(flagNames_.size(), 0);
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

bool Data::locked() const { return stageIns && !stageIns->mouseEnabled && !stageIns->mouseChildren; }

void Data::resets() {
    volumse = 1;
    langvar = 1;
    bgsoundon = false;
    effctsound = false;
    timeCount = 0;
    currentlabel = "main1";
    for (const auto& f : resetFlags_) setFlag(f, false);
    for (const auto& m : tables_->members)
        if (m.reset) members_[m.name] = m.start;
}

bool Data::isFlag(const std::string& name) const { return flagIndex_.count(name) > 0; }

// An undeclared name reads false (a Boolean added member reads its value).
bool Data::flag(const std::string& name) const {
    auto it = flagIndex_.find(name);
    if (it == flagIndex_.end()) {
        auto m = members_.find(name);
        if (m != members_.end())
            if (auto b = std::get_if<bool>(&m->second)) return *b;
        return false;
    }
    return flags_[it->second] != 0;
}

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

bool Data::setValue(const std::string& name, const Value& v) {
    auto i = std::get_if<int32_t>(&v);
    auto b = std::get_if<bool>(&v);
    auto s = std::get_if<std::string>(&v);
    if (name == "langvar" && i) return langvar = *i, true;
    if (name == "timeCount" && i) return timeCount = *i, true;
    if (name == "volumse") {
        if (auto d = std::get_if<double>(&v)) return volumse = std::clamp(*d, 0.0, 1.0), true;
        if (i) return volumse = std::clamp<double>(*i, 0, 1), true;
        return false;
    }
    if (name == "bgsoundon" && b) return bgsoundon = *b, true;
    if (name == "effctsound" && b) return effctsound = *b, true;
    if (name == "currentlabel" && s) return currentlabel = *s, true;
    if (isFlag(name)) return b ? setFlag(name, *b) : false;
    auto m = members_.find(name);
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

void Data::restoreFrom(const platform::Store& store) {
    auto t = store.getInt("timeCount");
    // A count outside a sane play time (negative or beyond a week) is malformed and reads as absent.
    timeCount = t && *t >= 0 && *t <= kMaxPlaySeconds ? *t : 0;
    for (const auto& f : restoreFlags_) setFlag(f, store.getBool(f).value_or(false));
    for (const auto& m : tables_->members) {
        if (!m.restore || m.storeKey.empty()) continue;
        auto v = store.get(m.storeKey);
        members_[m.name] = v && sameType(*v, m.start) ? *v : m.start;
    }
}

void appendNumbered(std::vector<std::string>& out, const std::string& prefix, int from, int to,
                    const std::string& suffix) {
    for (int k = from; k <= to; ++k) out.push_back(prefix + std::to_string(k) + suffix);
}

}  // namespace framework
