// Game 3's flags, items, inner windows, views and drop rules.
#include "framework/vocab.hpp"
#include "games/game03/game03.hpp"
#include "platform/runtime.hpp"

namespace game03 {

using namespace framework;

// The groups add up to the 55 flags: 8 solved puzzles, 9 + 1 item hits, 12 Ahit, 7 Bhit, 5 Chit
// and 13 taken. tables() uses this list for reset and restore as well as for declaration, so a
// flag added here takes part in all three. Numbers skipped here, such as puzzlesolved7 and Ahit7,
// are declared in unusedFlags().
std::vector<std::string> progressFlags() {
    std::vector<std::string> f = {"puzzlesolved1", "puzzlesolved2", "puzzlesolved3", "puzzlesolved4",
                                  "puzzlesolved5", "puzzlesolved6", "puzzlesolved8", "puzzlesolved9"};
    appendNumbered(f, "i", 2, 10, "_Hit");
    f.push_back("i14_Hit");
    appendNumbered(f, "Ahit", 1, 6);
    appendNumbered(f, "Ahit", 8, 13);
    appendNumbered(f, "Bhit", 1, 7);
    appendNumbered(f, "Chit", 1, 5);
    // These strings become part of the flag names exactly as spelt: "sparay" gives "sparay_taken",
    // and another spelling would name a different flag.
    for (const char* t : {"stand", "fan1", "fan2", "fan3", "fan4", "star", "clock", "moon", "arrow", "sparay",
                          "book", "cluepaper2", "paper"})
        f.push_back(std::string(t) + "_taken");
    return f;
}

// Shares no name with progressFlags(), so the joined list in tables() holds no duplicates. A flag
// that comes into use should move from here to there, or it will be neither reset nor restored.
std::vector<std::string> unusedFlags() {
    std::vector<std::string> f = {"puzzlesolved7"};
    appendNumbered(f, "puzzlesolved", 10, 19);
    f.push_back("i1_Hit");
    appendNumbered(f, "i", 11, 13, "_Hit");
    appendNumbered(f, "i", 15, 45, "_Hit");
    appendNumbered(f, "num", 1, 19, "_Corrected");
    for (const char* s : {"Asolved", "Bsolved", "Csolved", "Dsolved", "Esolved", "Fsolved", "Gsolved",
                          "Ssolved", "Ahit7", "Chit6"})
        f.push_back(s);
    appendNumbered(f, "Dhit", 1, 10);
    appendNumbered(f, "Ehit", 1, 4);
    appendNumbered(f, "Fhit", 1, 4);
    appendNumbered(f, "Ghit", 1, 10);
    appendNumbered(f, "Shit", 1, 7);
    f.push_back("cluepaper1_taken");
    return f;
}

// The last number of one group plus its count gives that of the next: 22 + 3 = 25 and 25 + 4 = 29,
// so adding a view to a group shifts those after it. The back targets go by position: the fourth
// is 1, so "zoom4" leads back to main1, the room that lists it in layout.cpp. Moving a close-up to
// another room means changing both.
std::vector<ViewDef> views() {
    std::vector<ViewDef> v = numberedViews("main", 3, 22, Records::LabelAndSaved);
    append(v, numberedViews("iner", 4, 25, Records::No));
    // Back target of "zoom1" ... "zoom23".
    return append(
        v, numberedViews("zoom", 23, 29, Records::LabelAndSaved,
                         roomBacks({2, 2, 3, 1, 1, 2, 1, 1, 1, 2, 3, 3, 1, 2, 3, 3, 2, 2, 1, 3, 3, 3, 1})));
}

std::vector<DropRule> drops() {
    // The star, the clock, the moon and the arrow, each on its own slot of the board, which
    // opens 300 ms after the fourth.
    const Completion board{
        .allFlags = {"i6_Hit", "i7_Hit", "i8_Hit", "i9_Hit"}, .delayMs = 300, .steps = {playFrom("A")}};
    std::vector<DropRule> d;
    // Items i6 to i9 pair with slots a1 to a4, so k = 3 puts the moon, i8, on A.a3 and uses the
    // flag i8_Hit. All four rules carry the same completion, so the order of the drops does not
    // matter.
    for (int k = 1; k <= 4; ++k) {
        const std::string item = "i" + std::to_string(5 + k), slot = "A.a" + std::to_string(k);
        d.push_back(
            useUp("zoom12", item, "A", item + "_Hit").hitOn(slot).then(playFrom(slot)).completes(board));
    }
    // The paper, in either of its two views, once; the spray on the book, only while the book
    // stands at "s1".
    d.push_back(useUp("zoom27", "i14", "A", "i14_Hit").hitOn(""));
    // Label "s1" is on frame 2 of g3.book. Playing on from frame 3 leaves it and leads to frame
    // 40, where the clue for the book lock is placed.
    d.push_back(useUp("iner2", "i10", "A", "i10_Hit").hitOn("").whileOn("s1").then(playFrom("", 3)));
    d.push_back(useUp("zoom20", "i14", "A", "i14_Hit").hitOn(""));
    // Any fan on the holder fills the first empty socket.
    for (int k = 1; k <= 4; ++k)
        d.push_back(useUp("zoom22", "i2", "A", "i" + std::to_string(1 + k) + "_Hit")
                        .anyOf({"i2", "i3", "i4", "i5"})
                        .hitOn("")
                        .then(playFrom("A.a" + std::to_string(k))));
    return d;
}

GameTables tables() {
    GameTables s;
    s.catalogue = kCatalogue;
    s.family = Family::A;
    s.storeName = "abcd";
    s.frames = 76;
    s.tweaks.scrollWindow = 450;

    s.flags = progressFlags();
    // Both lists are copied before the unused flags are appended below, so they keep the 55
    // progress flags while s.flags grows to hold all the declared ones.
    s.resetList = s.flags;
    s.restoreList = s.flags;
    for (auto& f : unusedFlags()) s.flags.push_back(f);

    // The numbers are those of the "i" names in the drop rules and windows: 6, the star, is "i6".
    s.items = {{1, "stand"}, {2, "fan"},         {3, "second fan"}, {4, "third fan"}, {5, "fourth fan"},
               {6, "star"},  {7, "clock"},       {8, "moon"},       {9, "arrow"},     {10, "spray"},
               {11, "book"}, {13, "clue paper"}, {14, "paper"}};
    s.windows = {{{"i1"}, "iner1"}, {{"i11"}, "iner2"}, {{"i12"}, "iner3"}, {{"i13"}, "iner4"}};

    s.views = views();
    s.drops = drops();
    s.layout = viewLayout();
    // A row that cannot be registered is traced and does not stop the game from loading. The
    // lambda captures nothing, so it can run after tables() has returned.
    s.symbols = [](platform::SymbolLibrary& lib) {
        for (const auto& p : registerClips(lib)) platform::trace("game 3: " + p);
    };
    s.addressed = addressedPaths();
    s.presentation = presentation();
    return s;
}

}  // namespace game03
