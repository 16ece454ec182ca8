// The families: one row each of everything a family fixes, for the game clip and for the scene
// clips, and the game's tweaks applied to it.
#include <algorithm>

#include "framework/patterns/common.hpp"
#include "framework/tables.hpp"

namespace framework {

namespace {

// The two remaining RouteDef fields stay empty.
RouteDef to(std::string name, std::string view) { return RouteDef{std::move(name), std::move(view), {}, {}}; }

// Several route names can share one view, which is how variants such as main1A lead to main1.
void addAll(std::vector<RouteDef>& r, std::initializer_list<const char*> names, const char* view) {
    for (const char* n : names) r.push_back(to(n, view));
}

// Names in `more` open the view of the same name, after the shared routes: "main7" goes to
// "main7".
std::vector<RouteDef> familyARoutes(std::initializer_list<const char*> more = {}) {
    std::vector<RouteDef> r;
    addAll(r, {"main1", "main1A", "main1B"}, "main1");
    addAll(r, {"main2", "main2A", "main2B"}, "main2");
    addAll(r, {"main3", "main3B", "main3A"}, "main3");
    addAll(r, {"main4", "main4A", "main4B", "main4C"}, "main4");
    addAll(r, {"main5", "bmain5", "main5A", "main5C"}, "main5");
    addAll(r, {"main6"}, "main6");
    for (const char* m : more) r.push_back(to(m, m));
    return r;
}

// Several buttons may reach one view: both main2 and bmain2 lead to main2.
std::vector<RouteDef> familyBRoutes() {
    return {to("bzoom3", ""),  // taken, does nothing
            to("bzoom1", "zoom1"),   to("bzoom32", "zoom32"), to("bzoom9", "zoom9"), to("main2", "main2"),
            to("main1", "main1"),    to("main4", "main4"),    to("bmain2", "main2"), to("main3", "main3"),
            to("bzoom27", "zoom27"), to("iner2", "iner2")};
}

// What a family fixes: the game clip's values and the scene clips' style.
struct FamilyRow {
    FamilyConfig shell;
    patterns::ClipStyle clips;
};

// Family C's scene clips; CPrime changes some of them.
constexpr auto kFamilyCClips = [] {
    // A function rather than a shared object: C and CPrime each get their own fresh style, so
    // changing one leaves the other alone.
    return patterns::ClipStyle{.restoreLabel = "",
                               .f1Unlock = false,
                               .unlockBeforeRest = true,
                               .clickPart = "mc",
                               .clickSound = "",
                               .dialLetter = "N"};
};

// The table is built once, on the first call, and handed out by reference. Callers copy a row
// before changing it, since a family's row serves later calls too.
const FamilyRow& familyRow(Family f) {
    static const std::vector<FamilyRow> rows = [] {
        FamilyRow c{.shell = {.family = Family::C,
                              .buttonSound = "",
                              .navSound = "arrowsnd",
                              .continueDelayMs = 0,
                              .continueSound = false,
                              .instDelayMs = 0,
                              .instSound = false,
                              .newGameSound = false,
                              .timerWritesSaved = false,
                              .captions = CaptionStyle::TextShown,
                              .removelUnhooksHover = true,
                              .startClearsBackFrame = false,
                              .hasCloseBtn1 = false,
                              .routes = {to("main1", "main1"), to("main2", "main2"), to("main3", "main3"),
                                         to("bmain3", "main3"), to("main4", "main4")}},
                    .clips = kFamilyCClips()};
        // These two settings go to C alone. CPrime's style starts from kFamilyCClips() again, so
        // it keeps the default exit and delay unless they are set on it.
        c.clips.exit = patterns::EndStep::ClearThenWait;
        c.clips.exitDelayMs = 500;
        // CPrime starts as a copy of C's shell, so a shell value changed in C above also changes
        // here unless one of the lines below overrides it. Its clip style is not copied from C's
        // finished row.
        FamilyRow cPrime{.shell = c.shell, .clips = kFamilyCClips()};
        cPrime.shell.family = Family::CPrime;
        cPrime.shell.language = LanguageRestore::None;
        cPrime.shell.newGameAlwaysClears = true;
        // Replaces C's copied routes entirely: main1 to main6 remain, and C's bmain3 is gone.
        cPrime.shell.routes = roomRoutes(6);
        cPrime.clips.restoreLabel = "a2";
        cPrime.clips.clickHandCursor = false;
        cPrime.clips.clickSound = "click";
        cPrime.clips.clickOpens = patterns::Goto::playOn();
        cPrime.clips.clickDelayMs = 200;
        cPrime.clips.board = patterns::BoardCompletion::SelfCheck;
        // The position in this list is the family's index, so the order must follow the numeric
        // values of Family. Fields a row does not name keep the defaults of FamilyConfig and
        // ClipStyle; the first row sets nothing but its family and routes.
        return std::vector<FamilyRow>{
            {.shell = {.family = Family::A, .routes = familyARoutes()}},
            {.shell = {.family = Family::APrime,
                       .buttonSound = "arrowsnd",
                       .navSound = "arrowsnd",
                       .continueDelayMs = 0,
                       .instDelayMs = 200,
                       .newGameSoundAfterClear = true,
                       .captions = CaptionStyle::Text,
                       .routes = familyARoutes({"main7", "main8"})},
             .clips = {.clickSound = ""}},
            {.shell = {.family = Family::B,
                       .buttonSound = "arrowsnd",
                       .navSound = "arrowsnd",
                       .instDelayMs = 200,
                       .language = LanguageRestore::LangvarFirst,
                       .timerWritesSaved = false,
                       .captions = CaptionStyle::Text,
                       .effectsFullVolume = true,
                       .removelUnhooksHover = true,
                       .hasCloseBtn1 = false,
                       .hasClstn = true,
                       .routes = familyBRoutes()},
             .clips = {.restoreLabel = "",
                       .f1Unlock = false,
                       .unlockBeforeRest = true,
                       .clickPart = "mc",
                       .clickSound = "",
                       .exit = patterns::EndStep::ClearThenWait,
                       .exitDelayMs = 500,
                       .solveDelayMs = 500,
                       .dialLetter = "N"}},
            c,
            cPrime,
        };
    }();
    // at() throws std::out_of_range for a family value without a row, instead of reading past the
    // end.
    return rows.at(size_t(f));
}

}  // namespace

// Each room's route has the name of its view: a count of 3 gives main1, main2 and main3. A count
// of 0 or less gives an empty list.
std::vector<RouteDef> roomRoutes(int count) {
    std::vector<RouteDef> r;
    for (int i = 1; i <= count; ++i) r.push_back(to("main" + std::to_string(i), "main" + std::to_string(i)));
    return r;
}

// The steps run in a fixed order: a given route list replaces the family's, the unwanted names are
// removed, and the game's first routes go in front. Since removal precedes insertion, a name can
// stand in both routesWithout and routesFirst, which swaps the family's route for the game's own.
FamilyConfig familyConfig(Family f, const FamilyTweaks& tweaks,
                          const std::optional<std::vector<RouteDef>>& routes) {
    // A copy, so one game's tweaks do not reach the shared row.
    FamilyConfig c = familyRow(f).shell;
    // A given list counts even when it is empty, and then leaves no family routes.
    if (routes) c.routes = *routes;
    // Removes each route with a listed name, duplicates included; a listed name that matches no
    // route has no effect.
    if (!tweaks.routesWithout.empty())
        std::erase_if(c.routes, [&](const RouteDef& r) {
            return std::find(tweaks.routesWithout.begin(), tweaks.routesWithout.end(), r.name) !=
                   tweaks.routesWithout.end();
        });
    // The whole range goes in at once, so routesFirst keeps its own order ahead of the remaining
    // routes.
    c.routes.insert(c.routes.begin(), tweaks.routesFirst.begin(), tweaks.routesFirst.end());
    // The tweaks from here on are optional: one that is set wins even when its value is false, and
    // one that is unset leaves the family's value.
    if (tweaks.scrollWindow) c.scrollWindow = *tweaks.scrollWindow;
    if (tweaks.hasClstn) c.hasClstn = *tweaks.hasClstn;
    if (tweaks.visibletrueUnlocks) c.visibletrueUnlocks = *tweaks.visibletrueUnlocks;
    return c;
}

namespace patterns {

// The clip-side counterpart of familyConfig(): it copies the same family row's style and applies
// the tweak that concerns clips.
ClipStyle clipStyle(Family family, const FamilyTweaks& tweaks) {
    ClipStyle s = familyRow(family).clips;
    // A given delay of 0 also overrides the family's delay.
    if (tweaks.exitDelayMs) s.exitDelayMs = *tweaks.exitDelayMs;
    return s;
}

}  // namespace patterns

}  // namespace framework
