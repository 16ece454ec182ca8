#include "framework/presentation.hpp"

#include <gtest/gtest.h>

#include "fixture.hpp"
#include "framework/registry.hpp"
#include "framework/vocab.hpp"

using namespace fixture;
using platform::Kind;

namespace {

const std::string kSlotPath = "mcContent.mcContainer.";

GameTables presented(Family f = Family::A) {
    GameTables s = tables(f);
    s.presentation.views = {{"main2", "Library"}, {"zoom1", "Desk"}};
    s.presentation.items = {{1, "Brass key"}};
    ClueRow clue;
    clue.view = "zoom1";
    clue.rect = {400, 100, 120, 40};
    clue.answer = {4, 1, 3};
    clue.caption = "Note";
    s.presentation.clues = {clue};
    return s;
}

platform::Shown shownAt(World& w, const std::string& path) {
    Clip* c = w.at(path);
    EXPECT_NE(c, nullptr) << path;
    return c ? platform::shown(*c) : platform::Shown{};
}

}  // namespace

TEST(Presentation, ClueTextIsFormattedFromTheAnswer) {
    struct Case {
        ClueFormat format;
        int dial;
        std::vector<int> answer;
        const char* text;
    } cases[] = {
        {ClueFormat::Values, 0, {3, 5, 4, 2}, "3 5 4 2"},
        {ClueFormat::Lines, 0, {3, 5}, "3\n5"},
        {ClueFormat::Ordinal, 0, {9, 10}, "first: 9\nsecond: 10"},
        {ClueFormat::Ordinal, 3, {9, 10, 4}, "third: 4"},
        {ClueFormat::Values, 2, {9, 10, 4}, "10"},
        {ClueFormat::Order, 0, {3, 1, 2}, "3 > 1 > 2"},
        {ClueFormat::Ordinal, 4, {9, 10, 4}, ""},  // no such dial: no made-up value
        {ClueFormat::Ordinal, 0, std::vector<int>(11, 1), nullptr},
    };
    for (const auto& c : cases) {
        ClueRow r;
        r.format = c.format;
        r.dial = c.dial;
        r.answer = c.answer;
        std::string got = formatClue(r);
        if (c.text)
            EXPECT_EQ(got, c.text);
        else
            EXPECT_NE(got.find("dial 11: 1"), std::string::npos) << got;  // past the named ordinals
    }
}

// Kinds and captions come from the tables: links and hotspots from their target view, Back from
// the back view, an item's picture in the scene from the item, the title from the catalogue
// number, clues from the puzzle's answer.
TEST(Presentation, DefaultsDerivedFromTheTables) {
    GameTables s = presented();
    s.layout.push_back({"prop1", "t.pos", {600, 100, 40, 40}, {"main1"}, false});
    s.layout.push_back({"prop9", "t.pos", {650, 100, 40, 40}, {"main1"}, false});  // no item 9
    World w;
    w.load(s);
    EXPECT_EQ(shownAt(w, "fw_title").text, "Game 1");
    w.newGame();
    w.g().showView("main1");
    struct Case {
        const char* view;
        const char* path;
        Kind kind;
        const char* caption;
    } cases[] = {
        {"main1", "zoom1", Kind::Hotspot, "Desk"},
        {"main1", "main2", Kind::RoomLink, "Library"},
        {"main1", "fw_viewName", Kind::ViewBar, "Room 1"},
        {"main1", "prop1", Kind::Decor, "Brass key"},
        {"main1", "prop9", Kind::Scene, ""},
        {"main1", "pausebut", Kind::Furniture, "Pause"},
        {"main2", "main1", Kind::RoomLink, "Room 1"},
        {"zoom1", "downbtn", Kind::BackLink, "Back to Room 1"},
        {"zoom1", "zoom2", Kind::Hotspot, "Close look"},
        {"zoom1", "fw_clue1", Kind::Clue, "Note"},
        {"iner1", "fw_window", Kind::Window, "Window"},
        {"iner1", "closeBtn", Kind::Furniture, "Close"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.view) + " " + c.path);
        w.g().showView(c.view);
        platform::Shown s = shownAt(w, c.path);
        EXPECT_EQ(s.kind, c.kind);
        EXPECT_EQ(s.caption, c.caption);
    }
    w.g().showView("zoom1");
    EXPECT_EQ(shownAt(w, "fw_clue1").text, "4 1 3");
    w.g().showView("iner1");
    EXPECT_EQ(w.at("fw_viewName"), nullptr);  // the window's title names it
}

// Close-ups of one caption whose hotspots stand in one room are told apart by where the hotspots
// stand, and every caption of such a close-up (hotspot, view bar, way back) says the same.
TEST(Presentation, CloseUpsOfOneCaptionInOneRoomAreToldApartByPlace) {
    struct Case {
        platform::Rect second;  // where zoom2's hotspot stands in main1; zoom1's is at (50, 100)
        const char* first;
        const char* other;
    } cases[] = {
        {{200, 100, 80, 80}, "Desk, left", "Desk, right"},
        {{50, 300, 80, 80}, "Desk, top", "Desk, bottom"},
        {{0, 110, 40, 60}, "Desk, right", "Desk, left"},
        {{200, 230, 80, 80}, "Desk, first", "Desk, second"},  // neither in a row nor in a column
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first);
        GameTables s = presented();
        s.presentation.views["zoom2"] = "Desk";
        s.layout.push_back({"zoom2", "HandCursorMc", c.second, {"main1"}, false});
        World w;
        w.load(s);
        w.newGame();
        w.g().showView("main1");
        EXPECT_EQ(shownAt(w, "zoom1").caption, c.first);
        EXPECT_EQ(shownAt(w, "zoom2").caption, c.other);
        w.g().showView("zoom1");
        EXPECT_EQ(shownAt(w, "fw_viewName").caption, c.first);
        EXPECT_EQ(shownAt(w, "zoom2").caption, c.other);  // its hotspot inside zoom1 too
        w.g().showView("zoom2");
        EXPECT_EQ(shownAt(w, "downbtn").caption, std::string("Back to ") + c.first);
    }
}

// Where a drop rule takes an item the player sees a place: hit areas that would show as backdrops
// (on the game clip or inside a game clip) are drawn as places; parts no rule names, and targets
// with a look of their own, keep theirs.
TEST(Presentation, DropTargetsShowAsPlaces) {
    GameTables s = presented();
    DropRule part = s.drops[2];
    part.hit = "B.a2";
    DropRule door = s.drops[0];
    door.view = "main2";
    door.target = "exit";
    door.hit.clear();
    s.drops.push_back(part);
    s.drops.push_back(door);
    s.presentation.symbols = {{"t.exit", Kind::Door}};
    World w;
    w.load(s);
    w.newGame();
    struct Case {
        const char* view;
        const char* path;
        Kind kind;
    } cases[] = {
        {"zoom1", "A", Kind::Place},       {"main1", "C", Kind::Place},    {"main2", "B", Kind::Place},
        {"main2", "B.a2", Kind::Place},    {"main2", "B.a1", Kind::Scene}, {"main2", "exit", Kind::Door},
        {"main1", "zoom1", Kind::Hotspot},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.view) + " " + c.path);
        w.g().showView(c.view);
        EXPECT_EQ(shownAt(w, c.path).kind, c.kind);
    }
}

// What a registered row offers needs no row of the presentation table: a pickup clip shows as its
// item wherever it is placed, and so do a pickup row's child part and a reward's.
TEST(Presentation, RegisteredPickupsTakeTheirItemsNameWithoutARow) {
    GameTables s = presented();
    s.layout.push_back({"brass", "t.brass", {600, 100, 40, 40}, {"main1"}, false});
    s.layout.push_back({"chest", "t.chest", {600, 200, 60, 60}, {"main1"}, false});
    s.layout.push_back({"shelf", "t.shelf", {600, 300, 60, 60}, {"main1"}, false});
    s.symbols = [own = s.symbols](platform::SymbolLibrary& lib) {
        own(lib);
        patterns::Layout chest{"t.chest", 1}, shelf{"t.shelf", 1};
        chest.place("oc", "t.pos", {0, 0, 40, 40});
        shelf.place("mc", "t.pos", {0, 0, 40, 40});
        const auto refused = registerRows(
            lib,
            ClipRows<patterns::PickupRow>{
                {.layout = {"t.brass", 1}, .row = {.pickup = {.item = 1, .taken = "key_taken"}}},
                {.layout = chest, .row = {.pickup = {.part = "oc", .item = 2, .taken = "box_taken"}}}},
            ClipRows<patterns::RevealRow>{
                {.layout = shelf, .row = {.reward = pickup(4, "gem_taken", "mc")}}});
        EXPECT_TRUE(refused.empty());
    };
    World w;
    platform::SymbolLibrary lib(w.rt);
    framework::buildLibrary(lib, s);
    const platform::Presentation brass = lib.find("t.brass")->look;
    EXPECT_EQ(brass.kind, Kind::Pickup);
    EXPECT_EQ(brass.caption, "Brass key");  // the table's name of item 1
    for (const auto& [symbol, item] : {std::pair{"t.chest", "A box"}, std::pair{"t.shelf", "A gem"}}) {
        const platform::Presentation part = lib.find(symbol)->placements.at(0).look;
        EXPECT_EQ(part.kind, Kind::Pickup) << symbol;
        EXPECT_EQ(part.caption, item) << symbol;
    }
    w.load(s);
    w.newGame();
    w.g().showView("main1");
    const platform::Shown shown = shownAt(w, "brass");
    EXPECT_EQ(shown.kind, Kind::Pickup);
    EXPECT_EQ(shown.caption, "Brass key");
}

// A held slot names its item in every family, with a capital first; a press shows its caption as
// hover does, as it stands; a caption that belongs to no item any more is cleared.
TEST(Presentation, HeldSlotsNameTheirItemAndPressShowsTheCaption) {
    for (Family f : {Family::A, Family::B, Family::C}) {
        SCOPED_TRACE(int(f));
        World w;
        w.load(presented(f));
        w.newGame();
        w.g().showView("main1");
        w.g().OncompleteFunction(1, 1, nullptr, "");
        w.g().OncompleteFunction(2, 3, nullptr, "");
        w.rt.advance(200);
        EXPECT_EQ(shownAt(w, kSlotPath + "i1").caption, "Brass key");
        EXPECT_EQ(shownAt(w, kSlotPath + "i1").kind, Kind::HeldItem);
        EXPECT_EQ(shownAt(w, kSlotPath + "i2").caption, "A coin");
        if (f == Family::A) continue;  // captions as pictures: the page clip
        Clip* caption = w.at("txtObject");
        ASSERT_NE(caption, nullptr);
        ASSERT_TRUE(w.press(kSlotPath + "i2"));
        EXPECT_EQ(caption->text, "A coin");  // as its slot names it
        EXPECT_TRUE(caption->visible);
        w.rt.pointerUp(0, 0);
        w.g().visiblefalse(3);
        EXPECT_TRUE(caption->text.empty() || !caption->visible) << caption->text;
    }
}

namespace {

// Everything a symbol carries that a build sets, as one comparable text.
std::string describe(const platform::Symbol& s) {
    auto look = [](const platform::Presentation& p) {
        return std::string(platform::kindName(p.kind)) + "/" + p.caption;
    };
    std::string out = s.name + " " + std::to_string(s.frames) + " role" +
                      std::to_string(static_cast<int>(s.role)) + " " + look(s.look) + " text=" + s.text +
                      (s.isText ? " isText" : "") + (s.factory ? " factory" : "");
    for (const auto& [f, l] : s.labels) out += " @" + std::to_string(f) + "=" + l;
    for (const auto& st : s.states) out += " state=" + st;
    for (const auto& p : s.placements)
        out += "\n  " + p.name + ":" + p.symbol + " " + std::to_string(p.first) + "-" +
               std::to_string(p.last) + " " + std::to_string(p.rect.x) + "," + std::to_string(p.rect.y) +
               " " + look(p.look);
    return out;
}

}  // namespace

// The game's own symbols are built when first needed; the library then is the one a full build
// makes, looks of their placements and clues on them included, and the title needs none of them.
TEST(Presentation, LibraryBuiltOnDemandEqualsTheFullBuild) {
    GameTables s = presented();
    s.presentation.symbols = {{"t.exit", Kind::Door}, {"HandCursorMc", Kind::Hotspot}};
    s.presentation.clips = {{.clip = "a1", .in = "t.board", .kind = Kind::Dial, .caption = "Left dial"},
                            {.clip = "exit", .view = "main2", .kind = Kind::Door, .caption = "Way out"}};
    ClueRow onSymbol;
    onSymbol.symbol = "t.pos";
    onSymbol.answer = {7};
    onSymbol.caption = "Dial";
    s.presentation.clues.push_back(onSymbol);

    World w;
    platform::SymbolLibrary full(w.rt), lazy(w.rt);
    framework::buildLibrary(full, s);
    framework::buildLibraryLazily(lazy, s);
    EXPECT_FALSE(lazy.resolved());
    ASSERT_TRUE(lazy.has("t.board"));  // runs the deferred part
    EXPECT_TRUE(lazy.resolved());
    ASSERT_EQ(lazy.all().size(), full.all().size());
    for (const auto& [name, sym] : full.all()) {
        const platform::Symbol* other = lazy.find(name);
        ASSERT_NE(other, nullptr) << name;
        EXPECT_EQ(describe(*other), describe(sym));
    }
    EXPECT_EQ(lazy.find("t.board")->placements[0].look.caption, "Left dial");
    EXPECT_EQ(lazy.find("t.pos")->text, "7");
    EXPECT_EQ(lazy.find("t.exit")->look.kind, Kind::Door);
    EXPECT_TRUE(framework::checkLayout(s, lazy).empty());

    w.load(s);
    EXPECT_EQ(w.view(), "start");
    EXPECT_FALSE(w.root->library().resolved());
    ASSERT_TRUE(w.click("playbtn"));
    w.rt.advanceFrames(2);
    EXPECT_NE(w.view(), "start");
}

// The framework's symbols of a loaded game are made one at a time as they are first looked up;
// made in any order, each equals the full build's, placement looks included.
TEST(Presentation, FrameworkSymbolsMadeOneByOneEqualTheFullBuild) {
    GameTables s = presented();
    s.presentation.symbols = {{"HandCursorMc", Kind::Hotspot}};
    World w;
    platform::SymbolLibrary full(w.rt);
    framework::buildLibrary(full, s);
    std::vector<std::string> names;
    for (const auto& [name, sym] : full.all()) names.push_back(name);
    for (bool reversed : {false, true}) {
        auto tables = framework::shareTables(s);
        auto part = framework::frameworkSymbols(w.rt, tables);
        size_t found = 0;
        for (size_t i = 0; i < names.size(); ++i) {
            const std::string& name = names[reversed ? names.size() - 1 - i : i];
            const platform::Symbol* sym = part->lib.find(name);
            if (!sym) continue;  // the game's own
            ++found;
            sym->finishLooks();
            EXPECT_EQ(describe(*sym), describe(*full.find(name))) << name;
        }
        EXPECT_GT(found, 30u);
        EXPECT_EQ(part->lib.all().size(), found);
        EXPECT_TRUE(part->lib.has("fw.clue.1"));
        EXPECT_FALSE(part->lib.has("fw.clue.2"));
        EXPECT_FALSE(part->lib.has("fw.link.none"));
    }
}

// Puzzles of one shape mark their clues and their locks alike; a lone shape has no mark.
TEST(Presentation, CluesOfPuzzlesOfOneShapeShareAMarkWithTheirLock) {
    GameTables s = tables(Family::A);
    s.presentation.views = {{"zoom1", "Lock"}, {"zoom2", "Box"}, {"zoom3", "Drawer"}};
    s.presentation.clues = {
        {.answer = {5, 7, 9, 10}, .caption = "Note", .solved = "a", .lock = "zoom1", .shape = "dials 4"},
        {.answer = {2, 1, 3, 4}, .caption = "Marks", .solved = "b", .lock = "zoom2", .shape = "dials 4"},
        {.answer = {2, 1, 3, 4}, .format = ClueFormat::Ordinal, .dial = 1, .solved = "b", .shape = "dials 4"},
        {.answer = {9, 10, 3}, .caption = "Rope", .solved = "c", .lock = "zoom3", .shape = "dials 3"},
        {.answer = {1, 2, 3, 4}, .format = ClueFormat::Order, .solved = "d", .shape = "buttons 4"},
    };
    const auto& c = s.presentation.clues;
    const std::pair<size_t, std::string> shown[] = {
        {0, "Red star: 5 7 9 10"}, {1, "Blue circle: 2 1 3 4"}, {2, "Blue circle, first: 2"}, {3, "9 10 3"},
        {4, "1 > 2 > 3 > 4"},
    };
    for (const auto& [row, text] : shown) EXPECT_EQ(shownClue(s.presentation, c[row]), text) << row;
    const std::pair<std::string, std::string> captions[] = {
        {"zoom1", "Lock, red star"}, {"zoom2", "Box, blue circle"}, {"zoom3", "Drawer"}};
    for (const auto& [view, caption] : captions) EXPECT_EQ(viewCaption(s, view), caption) << view;
}

// A whole answer shows only while its puzzle takes it; a dial of it from the step revealing that
// dial: the flag its own view sets, else the flag of its part of the dials.
TEST(Presentation, AClueIsGatedByWhatItsPuzzleNeeds) {
    GameTables s = tables(Family::A);
    s.views.push_back({.label = "zoom7", .frame = 40, .clueFlags = {"B"}});
    struct Case {
        ClueRow row;
        std::string gate;
    };
    const Case cases[] = {
        {{.answer = {1, 2, 3, 4}, .needs = "A & B"}, "A & B"},
        {{.answer = {1, 2, 3, 4}, .dial = 1, .needs = "A & B"}, "A"},
        {{.answer = {1, 2, 3, 4}, .dial = 3, .needs = "A & B"}, "B"},
        {{.view = "zoom7", .answer = {1, 2, 3, 4}, .dial = 1, .needs = "A & B"}, "B"},
        {{.answer = {1, 2, 3}, .dial = 1, .needs = "A & B"}, "A & B"},
        {{.answer = {1, 2, 3, 4}, .dial = 1, .needs = "A | B"}, "A | B"},
        {{.answer = {1, 2}, .dial = 2}, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(clueGate(s, c.row), c.gate) << c.row.needs << " dial " << c.row.dial;
}
