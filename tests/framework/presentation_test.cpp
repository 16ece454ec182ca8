#include "framework/presentation.hpp"

#include <gtest/gtest.h>

#include "fixture.hpp"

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
// the back view, the title from the catalogue number, clues from the puzzle's answer.
TEST(Presentation, DefaultsDerivedFromTheTables) {
    World w;
    w.load(presented());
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

// A held slot names its item in every family; a press shows its caption as hover does; a caption
// that belongs to no item any more is cleared.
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
        EXPECT_EQ(shownAt(w, kSlotPath + "i2").caption, "a coin");
        if (f == Family::A) continue;  // captions as pictures: the page clip
        Clip* caption = w.at("txtObject");
        ASSERT_NE(caption, nullptr);
        ASSERT_TRUE(w.press(kSlotPath + "i2"));
        EXPECT_EQ(caption->text, "a coin");
        EXPECT_TRUE(caption->visible);
        w.rt.pointerUp(0, 0);
        w.g().visiblefalse(3);
        EXPECT_TRUE(caption->text.empty() || !caption->visible) << caption->text;
    }
}
