// Game 11 as the player sees it: view captions, the clips' kinds, the items offered and the clues.
#include <cctype>

#include "framework/clue_format.hpp"
#include "framework/vocab.hpp"
#include "games/game11/game11.hpp"

namespace game11 {

using framework::ClueFormat;
using platform::Kind;
using platform::Rect;

namespace {

constexpr Rect kClueText{250, 150, 200, 40};  // a clue written across a view
constexpr Rect kClueWide{220, 150, 260, 40};  // a longer one

}  // namespace

framework::PresentationTable presentation() {
    framework::PresentationTable p;
    p.views = {
        {"main1", "Office"},
        {"main2", "Hall"},
        {"main3", "Store room"},
        {"main4", "Back room"},
        {"zoom1", "Loop of pictures"},
        {"zoom2", "Drawer"},
        {"zoom3", "Lock with four dials"},
        {"zoom4", "Drawer"},
        {"zoom5", "Marks on the cupboard"},
        {"zoom6", "Drawer lock with four dials"},
        {"zoom7", "Walky Talky"},
        {"zoom8", "Drawer lock with five dials"},
        {"zoom9", "Ten buttons"},
        {"zoom10", "Cupboard lock with six dials"},
        {"zoom11", "Battery and marks"},
        {"zoom12", "Narrow slit"},
        {"zoom13", "Carved hollow"},
        {"zoom14", "Keyhole in the wall"},
        {"zoom15", "Lock with five dials"},
        {"zoom16", "Battery"},
        {"zoom17", "Keyhole in the floor"},
        {"zoom18", "Cupboard lock with four dials"},
        {"zoom19", "Note"},
        {"zoom20", "Cupboard lock with nine dials"},
        {"zoom21", "Last door"},
        {"zoom25", "Drawer"},
        {"zoom26", "Note"},
        {"iner1", "Clue Board"},
        {"iner2", "Walky Talky"},
        {"iner3", "First clue paper"},
        {"iner4", "Second clue paper"},
        {"iner5", "Detective Batch"},
    };
    // The three keys each open their own lock, and the two clue papers lie behind the first and the
    // second keyhole: their names, in the order they are found or by their look, tell them apart.
    p.items = {{9, "First key"},
               {11, "Second key"},
               {15, "Long key"},
               {10, "First clue paper"},
               {12, "Second clue paper"}};
    p.symbols = {{"g11.door", Kind::Door}};
    p.clips = {
        {.clip = "oc", .in = "g11.phoneProp", .kind = Kind::Decor, .caption = "Walky Talky"},
        {.clip = "mc", .in = "g11.drawer1", .caption = "Open the drawer"},
        {.clip = "mc", .in = "g11.drawer2", .caption = "Open the drawer"},
        {.clip = "mc", .in = "g11.drawer3", .caption = "Open the drawer"},
        {.clip = "mc", .in = "g11.note4", .caption = "Unfold the note"},
        {.clip = "mc", .in = "g11.note5", .caption = "Unfold the note"},
        {.clip = "mc", .in = "g11.note6", .caption = "Unfold the note"},
        {.clip = "mc", .in = "g11.radio", .kind = Kind::PuzzleButton, .caption = "Back cover"},
        {.clip = "mc1",
         .in = "g11.compartment",
         .kind = Kind::PuzzleButton,
         .caption = "Cover of the compartment"},
        {.clip = "HAnim", .view = "zoom21", .caption = "Last door"},
        // Where items are dropped, by what they show.
        {.clip = "f", .in = "g11.compartment", .caption = "Compartment"},
        {.clip = "f", .in = "g11.scissorTarget", .caption = "Slit"},
        {.clip = "f", .in = "g11.starTarget", .caption = "Hollow"},
        {.clip = "f", .in = "g11.keyTarget", .caption = "Keyhole in the wall"},
        {.clip = "f", .in = "g11.secondKeyTarget", .caption = "Keyhole in the floor"},
        {.clip = "f", .in = "g11.door", .caption = "Lock of the last door"},
    };

    // Each puzzle's clue, where the game shows it. The order puzzle's is split: its first two
    // buttons on the clue board, the last two on the back room's wall.
    const auto& k = locks();
    std::vector<int> order;
    for (const char* c = kOrderAnswer; *c; ++c) order.push_back(*c - '0');
    auto lock = [&k](size_t i, framework::ClueRow c) {
        return framework::clueOf(lockRow(k[i]), std::move(c), k[i].view);
    };
    p.clues = {
        lock(0, {.symbol = kClueLoop, .caption = "Loop of pictures"}),
        lock(1, {.view = "zoom5", .rect = kClueText, .caption = "Marks on the cupboard"}),
        lock(2, {.symbol = kClueRadio, .caption = "Walky Talky"}),
        lock(3, {.view = "zoom11", .rect = kClueText, .caption = "Marks"}),
        lock(4, {.view = "iner3", .rect = kClueText, .caption = "First clue paper"}),
        lock(5, {.view = "iner4", .rect = kClueText, .caption = "Second clue paper"}),
        lock(6, {.view = "iner5", .rect = kClueWide, .caption = "Detective Batch"}),
    };
    const std::pair<const char*, platform::Rect> orderParts[] = {{"iner1", {250, 130, 200, 30}},
                                                                 {"iner1", {250, 170, 200, 30}},
                                                                 {"main4", {250, 130, 200, 30}},
                                                                 {"main4", {250, 170, 200, 30}}};
    for (int d = 1; d <= 4; ++d)
        p.clues.push_back(framework::clueOf(orderRow(),
                                            {.view = orderParts[d - 1].first,
                                             .rect = orderParts[d - 1].second,
                                             .answer = order,
                                             .format = ClueFormat::Ordinal,
                                             .dial = d,
                                             .caption = d <= 2 ? "Clue Board" : "Marks on the wall"},
                                            "g11.order"));

    // A twin shows its puzzle's dials and opens with it, and the room copy of the third is that
    // lock: each reads as its puzzle does, mark and all.
    auto asLock = [&p, &k](int number) {
        std::string c = p.views.at(k[number - 1].view);
        if (std::string m = framework::clueMark(p, p.clues[number - 1]); !m.empty()) {
            m[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(m[0])));
            c += ", " + m;
        }
        return c;
    };
    for (const Twin& t : twins()) p.views[t.view] = asLock(t.number);
    for (const Lock& l : k)
        if (l.room) p.clips.push_back({.clip = l.instance, .view = l.view, .caption = asLock(l.number)});
    return p;
}

}  // namespace game11
