// Game 14's flags, items, inner windows, removal rule, views and drop rules.
#include <map>

#include "framework/vocab.hpp"
#include "games/game14/game14.hpp"
#include "platform/runtime.hpp"

namespace game14 {

using namespace framework;

std::vector<std::string> flags() {
    std::vector<std::string> f = {
        "paper_taken1",      "pen_taken1",           "pen_taken2",       "pen_taken3",     "key_taken1",
        "scale_taken1",      "cloth_taken1",         "silver_taken1",    "silver_taken2",  "silver_taken3",
        "yellowtape_taken1", "trianglecloth_taken1", "scissor_taken1",   "scissor_taken2", "scissor_taken3",
        "scissorkey_taken1", "symbol_taken1",        "cluecloth_taken1", "arrwkey_taken1", "finkey_taken1",
        "scrtape_taken1",
    };
    appendNumbered(f, "num", 1, 8, "_Corrected");
    appendNumbered(f, "Clue_saw", 1, 8);
    for (int item : {5, 16, 17, 19, 20, 21}) f.push_back("i" + std::to_string(item) + "_Hit");
    appendNumbered(f, "puzzle_solvd", 1, 5);
    for (const char* box : {"dink", "sink", "pink"}) {
        appendNumbered(f, std::string(box) + "hit", 1, 3);
        f.push_back(std::string(box) + "solved1");
    }
    f.insert(f.end(), {"order_clikd1", "order_saw1", "order_clikd2", "order_saw2", "door_opend"});
    return f;
}

std::vector<ItemDef> items() {
    return {
        {1, "Clue Paper"}, {2, "Pen"},        {3, "Pen"},         {4, "Pen"},         {5, "Key"},
        {6, "Scale"},      {7, "Clue Paper"}, {8, "Bobbin case"}, {9, "Bobbin case"}, {10, "Bobbin case"},
        {11, "Tape"},      {12, "Cloth"},     {13, "Scissor"},    {14, "Scissor"},    {15, "Scissor"},
        {16, "Key"},       {17, "Symbol"},    {18, "Cloth"},      {19, "Key"},        {20, "Key"},
        {21, "Tape"},
    };
}

std::vector<InnerWindowDef> windows() {
    return {
        {{"i1"}, "iner1"},  {{"i6"}, "iner2"},  {{"i7"}, "iner3"},
        {{"i11"}, "iner4"}, {{"i12"}, "iner5"}, {{"i18"}, "iner6"},
    };
}

// The tape roll is used up once the tape in its window has been taken.
std::vector<RemovalRule> removals() { return {{11, {{"scrtape_taken1"}}}}; }

namespace {

// Frames of the game clip: "main1", then zoom view K at kZoomFrames + K, room K (2 to 4) at
// kRoomFrames + K and inner window K at kWindowFrames + K.
constexpr int kMain1Frame = 22;
constexpr int kZoomFrames = kMain1Frame;
constexpr int kZoomViews = 33;
constexpr int kRoomFrames = 54;
constexpr int kRooms = 4;
constexpr int kWindowFrames = 61;
constexpr int kWindows = 6;

}  // namespace

std::vector<ViewDef> views() {
    std::vector<ViewDef> v;
    v.push_back({"main1", kMain1Frame});
    // Back target of "zoom1" ... "zoom33" (room number).
    append(v, numberedViews("zoom", kZoomViews, kZoomFrames, Records::Default,
                            roomBacks({1, 1, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 2, 3, 3, 3, 2,
                                       1, 3, 3, 3, 2, 1, 3, 3, 3, 2, 2, 2, 3, 2, 3, 3})));
    for (int k = 2; k <= kRooms; ++k) v.push_back({"main" + std::to_string(k), kRoomFrames + k});
    append(v, numberedViews("iner", kWindows, kWindowFrames));
    // What showing a view sets, besides recording it.
    return withClueFlags(v, {{"zoom5", "order_saw2"}, {"iner2", "Clue_saw2"}, {"iner6", "Clue_saw7"}});
}

std::vector<DropRule> drops() {
    std::vector<DropRule> d = {
        useUp("zoom4", "i5", "KAnim", "i5_Hit"),    useUp("zoom18", "i16", "KAnim", "i16_Hit"),
        useUp("zoom21", "i17", "SAnim", "i17_Hit"), useUp("zoom25", "i19", "KAnim", "i19_Hit"),
        useUp("zoom27", "i20", "KAnim", "i20_Hit"),
    };
    // The tape is lent to the cloth: its slot is only hidden until the animation gives it back,
    // and the rule fires again on every visit (no flag guards it).
    DropRule tape = useUp("iner5", "i21", "TAnim", "i21_Hit").lend();
    tape.flagsFalse.clear();
    d.push_back(tape);

    // Three-slot boxes: one rule per slot, tested slot 1 first; the third filled slot opens the
    // box 500 ms later while its view is still shown.
    for (const Box& b : boxes()) {
        Completion done;
        done.count = 3;
        done.prefix = b.prefix;
        done.groupFlag = b.group;
        done.delayMs = 500;
        done.steps = {playFrom("pinkAnim")};
        for (int k = 1; k <= 3; ++k) {
            const std::string slot = "pinkAnim.i" + std::to_string(k);
            const std::string position = b.prefix + std::to_string(k);
            d.push_back(useUp(b.view, "", slot, position)
                            .anyOf(b.slotItems[k - 1])
                            .hitOn(slot)
                            .whileOn(0)
                            .whileOn("pinkAnim", 1)
                            .completes(done));
        }
    }
    return d;
}

GameTables tables() {
    GameTables s;
    s.catalogue = kCatalogue;
    s.family = Family::B;
    s.tweaks.routesWithout = {"bzoom1"};
    s.tweaks.routesFirst = {{"bmain2", "main2", {}, {}}};
    s.storeName = "music";
    s.shell = {1, 11, 21, 72};
    s.flags = flags();
    s.items = items();
    s.windows = windows();
    s.startRemovals = removals();
    s.closeRemovals = removals();
    s.views = views();
    s.drops = drops();
    s.sounds = {"itemcollect", "change", "slide", "Drawopen", "cupboard", "dooropen"};
    s.layout = viewLayout();
    s.presentation = presentation();
    s.symbols = [](platform::SymbolLibrary& lib) {
        for (const auto& e : registerClips(lib)) platform::trace("game 14: " + e);
    };
    return s;
}

}  // namespace game14
