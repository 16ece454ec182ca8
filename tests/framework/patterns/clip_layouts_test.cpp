// The clip layouts the vocabulary builds: end clips, and dial locks written as a table.
#include <map>
#include <sstream>

#include "framework/dial_locks.hpp"
#include "framework/registry.hpp"
#include "framework/vocab.hpp"
#include "world.hpp"

namespace pt {
namespace {

using framework::DialLock;
using framework::DialLockArt;

// A layout's children as "name symbol x,y,w,h first-last" (last 0: up to the last frame).
std::vector<std::string> children(const Layout& l) {
    // Turns each child into one line of text, so that a case can spell out its layout and a
    // mismatch prints readably. A child seen on frame 31 alone ends in "31-31"; one that stays
    // from frame 12 to the last ends in "12-0".
    std::vector<std::string> out;
    for (const auto& c : l.children) {
        std::ostringstream o;
        o << c.name << " " << c.symbol << " " << c.rect.x << "," << c.rect.y << "," << c.rect.w << ","
          << c.rect.h << " " << c.first << "-" << c.last;
        out.push_back(o.str());
    }
    return out;
}

// The numbers given to endClip are the frame count and the end frame. With 33 and 14, label and
// item both stand on frame 14. An end of 0 means no label and puts the item on the last frame, so
// 23 and 0 give "23-23".
TEST(EndClip, LabelsItsEndFrameAndOffersTheItemThereAlone) {
    struct Case {
        const char* what;
        Layout layout;
        std::map<int, std::string> labels;
        std::vector<std::string> children;
    };
    const Case cases[] = {
        {"no item", framework::endClip("a", 30, 30), {{30, "end"}}, {}},
        {"the item in the default place",
         framework::endClip("a", 31, 31, "item"),
         {{31, "end"}},
         {"mc item 40,40,90,64 31-31"}},
        {"the item in its own place",
         framework::endClip("a", 31, 31, "item", {110, 90, 80, 70}),
         {{31, "end"}},
         {"mc item 110,90,80,70 31-31"}},
        {"an end before the last frame",
         framework::endClip("a", 33, 14, "item"),
         {{14, "end"}},
         {"mc item 40,40,90,64 14-14"}},
        {"no label: the item on the last frame",
         framework::endClip("a", 23, 0, "item", {110, 90, 80, 70}),
         {},
         {"mc item 110,90,80,70 23-23"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.layout.labels, c.labels);
        EXPECT_EQ(children(c.layout), c.children);
    }
}

// Two dials answering 3 and 2, opening on a reward of two parts.
DialLock twoDialLock() {
    // row.dials stays unset here: dialLockClip has to take it from the length of the answer, 2.
    // The tests copy this lock and change one field, so a change here reaches every case below.
    return {.symbol = "box",
            .end = 12,
            .row = {.answer = {3, 2},
                    .solvedFlag = "puzzlesolved1",
                    .timeline = framework::frames().sound(2, "slide"),
                    .reward = {.pickups = {{"mc", 2, "rope_taken", {}}, {"mc2", 3, "wood_taken", {}}}}}};
}

// Locks of family A that keep their dials on the open lock and label it "end", and locks of
// family C' (dials "N" + k) that show no dials there and carry no label.
const DialLockArt kArtA{.dial = "dial",
                        .firstDial = {0, 0, 30, 30},
                        .dialStep = 40,
                        .item = "part",
                        .firstItem = {0, 50, 30, 30},
                        .itemStep = 40};
// The empty endLabel leaves the layout's labels empty. With dialsOnEnd false the dials stop one
// frame before the end, so an end of 12 gives them frames 1-11, where kArtA gives 1-0.
const DialLockArt kArtC{.endLabel = "",
                        .dial = "dial",
                        .letter = "N",
                        .firstDial = {0, 0, 30, 30},
                        .dialStep = 40,
                        .dialsOnEnd = false,
                        .item = "part",
                        .firstItem = {0, 50, 30, 30},
                        .itemStep = 40};

// Builds a clip from a lock and an art and compares it whole. Children come in a fixed order:
// dials, reward parts, the clue, then the art's extra children. Places step from the first
// rectangle, so dial 2 stands at x = 0 + 40 and the second part likewise.
TEST(DialLockTable, LayoutsFollowTheArtAndRowsCountTheirDials) {
    DialLock shows = twoDialLock();
    shows.shows = "clue10";
    // The row's letter wins over the art's: with "d" here and "N" in kArtC, the dials are named d1
    // and d2.
    DialLock ownLetter = twoDialLock();
    ownLetter.row.letter = "d";
    // Adds to kArtA a place for a lock's clue and a hotspot that goes into each lock built with
    // it. The clue itself appears because the lock `shows` names one.
    DialLockArt room = kArtA;
    room.shownAt = {100, 0, 60, 20};
    room.also = {{.name = "zoom20", .symbol = "hotspot", .rect = {200, 0, 40, 40}, .last = 0}};
    struct Case {
        const char* what;
        DialLock lock;
        DialLockArt art;
        std::map<int, std::string> labels;
        std::vector<std::string> children;
    };
    const Case cases[] = {
        {"dials stay on the open lock",
         twoDialLock(),
         kArtA,
         {{12, "end"}},
         {"n1 dial 0,0,30,30 1-0", "n2 dial 40,0,30,30 1-0", "mc part 0,50,30,30 12-0",
          "mc2 part 40,50,30,30 12-0"}},
        {"dials gone from the open lock, no label",
         twoDialLock(),
         kArtC,
         {},
         {"N1 dial 0,0,30,30 1-11", "N2 dial 40,0,30,30 1-11", "mc part 0,50,30,30 12-0",
          "mc2 part 40,50,30,30 12-0"}},
        {"dials named by the row",
         ownLetter,
         kArtC,
         {},
         {"d1 dial 0,0,30,30 1-11", "d2 dial 40,0,30,30 1-11", "mc part 0,50,30,30 12-0",
          "mc2 part 40,50,30,30 12-0"}},
        {"a clue shown and children of every lock",
         shows,
         room,
         {{12, "end"}},
         {"n1 dial 0,0,30,30 1-0", "n2 dial 40,0,30,30 1-0", "mc part 0,50,30,30 12-0",
          "mc2 part 40,50,30,30 12-0", "clue clue10 100,0,60,20 12-0", "zoom20 hotspot 200,0,40,40 1-0"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto clip = framework::dialLockClip(c.lock, c.art);
        EXPECT_EQ(clip.layout.symbol, "box");
        EXPECT_EQ(clip.layout.frames, 12);
        EXPECT_EQ(clip.layout.labels, c.labels);
        EXPECT_EQ(children(clip.layout), c.children);
        EXPECT_EQ(clip.row.dials, 2);
        EXPECT_EQ(clip.row.answer, (std::vector<int>{3, 2}));
    }
    // A count given stays, so the row check still refuses a table whose answer does not fit it.
    DialLock miscounted = twoDialLock();
    miscounted.row.dials = 3;
    EXPECT_EQ(framework::dialPuzzleRow(miscounted).dials, 3);
    World w;
    // The symbols the lock needs are defined first, so the count of 3 against two answers is what
    // gets the row refused. registerRows returns one entry for that refusal.
    plain(w.lib, "dial", 5);
    plain(w.lib, "part", 1);
    EXPECT_EQ(framework::registerRows(w.lib, framework::dialLockClips({miscounted}, kArtA)).size(), 1u);
}

// Plays the same lock in both families, from the closed box to the last part picked up and a
// second visit.
TEST(DialLockTable, ALockOpensOnItsAnswerAndOffersEveryPartOfItsReward) {
    struct Case {
        const char* what;
        Family family;
        DialLockArt art;
    };
    const Case cases[] = {{"family A", Family::A, kArtA}, {"family C'", Family::CPrime, kArtC}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        World w;
        plain(w.lib, "dial", 5);
        plain(w.lib, "part", 1);
        EXPECT_EQ(framework::registerRows(w.lib, framework::dialLockClips({twoDialLock()}, c.art)),
                  std::vector<std::string>{});
        w.view("zoom1", {at("P", "box", 100, 100, 0, 0)});
        w.view("zoom2", {});
        FakeGame& g = w.start(c.family);
        w.show("zoom1");
        // A dial starts on frame 1 and a click turns it one frame on: two clicks bring the first
        // to 3, one click the second to 2, which is the answer.
        w.clicks("P." + c.art.letter + "1", 2);
        w.clicks("P." + c.art.letter + "2", 1);
        EXPECT_TRUE(w.stored("puzzlesolved1"));
        // The first step covers the wait before the opening. Twenty frames are more than the
        // clip's 12, so frame 12 with the clip at rest shows that it stopped there by itself.
        w.rt.advance(300);
        w.rt.advanceFrames(20);
        EXPECT_EQ(w.frame("P"), 12);
        EXPECT_FALSE(w.at("P")->isPlaying());
        // Looks up both spellings, since the art decides the letter: in family A n1 is still there
        // on the open lock, in family C' neither n1 nor N1 is.
        EXPECT_EQ(w.at("P.n1") != nullptr || w.at("P.N1") != nullptr, c.art.dialsOnEnd);
        for (const char* part : {"P.mc", "P.mc2"}) {
            w.click(part);
            w.rt.advance(700);  // the item's flight into its slot
        }
        EXPECT_EQ(g.inventory, (std::vector<int>{2, 3}));
        // Solved, it opens again on its open frame.
        w.show("zoom2");
        // Coming back from zoom2 sets the puzzle up anew, so frame 12 now comes from the solved
        // flag and not from the opening, which ended long before.
        w.show("zoom1");
        EXPECT_EQ(w.frame("P"), 12);
    }
}

}  // namespace
}  // namespace pt
