// Game 13 as the player sees it: view captions, the clips' kinds, the items offered and the clues.
#include "framework/clue_format.hpp"
#include "framework/screen.hpp"
#include "framework/vocab.hpp"
#include "games/game13/game13.hpp"

namespace game13 {

using framework::ClueFormat;
using platform::Kind;

namespace {

// A clue text in an inner window: under its title bar, clear of the window's main clip, or across
// the middle of a window that holds nothing else.
constexpr platform::Rect kClueTop{200, 72, 280, 26};
constexpr platform::Rect kClueMid{150, 190, 400, 44};

}  // namespace

framework::PresentationTable presentation() {
    framework::PresentationTable p;
    p.views = {
        {"main1", "Shore"},
        {"main2", "Rocks"},
        {"main3", "Far shore"},
        {"main4", "Water"},
        {"main5", "Hut"},
        {"main6", "Back room"},
        {"zoom1", "Wood"},
        {"zoom2", "Coin"},
        {"zoom3", "Coin"},
        {"zoom4", "Coin"},
        {"zoom5", "Shell"},
        {"zoom6", "Coin"},
        {"zoom7", "Coin"},
        {"zoom8", "Coin"},
        {"zoom9", "Cap"},
        {"zoom10", "Coin"},
        {"zoom11", "Man"},
        {"zoom12", "Chained boat"},
        {"zoom13", "Door at mooring 4"},
        {"zoom14", "Door at mooring 7"},
        {"zoom15", "Shelf"},
        {"zoom16", "Button"},
        {"zoom17", "Drawer"},
        {"zoom18", "Button"},
        {"zoom19", "Drawer"},
        {"zoom20", "Board with four places"},
        {"zoom21", "Lock with four dials"},
        {"zoom22", "Marks on the wall"},
        {"zoom23", "Lock with five dials"},
        {"zoom24", "Holder with a gauge"},
        {"zoom25", "Lock with four dials"},
        {"zoom26", "Drum"},
        {"zoom27", "Lock with sixteen buttons"},
        {"zoom28", "Lock with four dials"},
        {"zoom29", "Lock with four dials"},
        {"zoom30", "Marks on the floor"},
        {"zoom31", "Lock with four buttons"},
        {"zoom32", "Lock with six dials"},
        {"zoom33", "Lock with twelve dials"},
        {"zoom34", "Bracket"},
        {"zoom35", "Lock with three buttons"},
        {"zoom36", "Lock with four dials"},
        {"zoom37", "Rock"},
        {"zoom38", "Rock"},
        {"zoom39", "Rock"},
        {"zoom40", "Rock"},
        {"iner1", "First clue paper"},
        {"iner2", "Bracelet"},
        {"iner3", "Dice"},
        {"iner4", "Chain"},
        {"iner5", "Clue Frame"},
        {"iner6", "Second clue paper"},
        {"iner7", "Empty gun"},
        {"iner8", "Clue Board"},
        {"iner9", "Box"},
    };
    // Items of one name used apart: the clue papers in the order they are found (12, then 24), and
    // the gun before (27) and after (28) the needle loads it.
    p.items = {{12, "First clue paper"}, {24, "Second clue paper"}, {27, "Empty gun"}, {28, "Loaded gun"}};
    p.symbols = {
        {"g13.key", Kind::PuzzleButton},
        {"g13.picture", Kind::Decor},
        {"g13.paddle", Kind::Decor},
        {"g13.boatPosition", Kind::Dial},    // shows the position the boat is rowed to
        {"g13.travelBoat", Kind::Progress},  // how far across the water the boat is
        {"g13.chainLink", Kind::Progress},   // how far a link is pulled, one step a press
        {"g13.man", Kind::Dial},             // shows the coins he has counted
    };
    p.clips = {
        {.clip = "lbut1", .view = "main3", .kind = Kind::PuzzleButton, .caption = "Row back"},
        {.clip = "rbut1", .view = "main3", .kind = Kind::PuzzleButton, .caption = "Row on"},
        {.clip = "lbut", .view = "main4", .kind = Kind::PuzzleButton, .caption = "Row back"},
        {.clip = "rbut", .view = "main4", .kind = Kind::PuzzleButton, .caption = "Row on"},
        {.clip = "manMc", .view = "zoom11", .caption = "Man"},
        {.clip = "boy", .view = "main3", .kind = Kind::Decor, .caption = "Child"},
        {.clip = "boat1", .view = "main3", .kind = Kind::Decor, .caption = "Boat"},
        {.clip = "boat", .view = "main4", .kind = Kind::Progress, .caption = "Boat"},
        {.clip = "fish", .view = "main3", .kind = Kind::Decor, .caption = "Fish"},
        {.clip = "overlay", .view = "main2", .kind = Kind::Decor, .caption = "Waves"},
        {.clip = "door2mc", .view = "main5", .kind = Kind::Door, .caption = "Door to the back room"},
        {.clip = "door2mc", .view = "main6", .kind = Kind::Door, .caption = "Door to the hut"},
        {.clip = "boat", .in = "g13.chainedBoat", .kind = Kind::PuzzleButton, .caption = "Push the boat off"},
        {.clip = "needle", .in = "g13.batteryHolder", .kind = Kind::PuzzleButton, .caption = "Needle"},
        {.clip = "but1", .in = "g13.arrowClue", .kind = Kind::PuzzleButton, .caption = "Arrows"},
        {.clip = "mc1", .in = "g13.clicker", .kind = Kind::PuzzleButton, .caption = "Dice"},
        {.clip = "wood", .in = "g13.wood", .caption = "Wood"},
        {.clip = "shell", .in = "g13.shell", .caption = "Shell"},
        {.clip = "cap", .in = "g13.cap", .caption = "Cap"},
        {.clip = "dr1", .in = "g13.drawer1", .caption = "Drawer"},
        {.clip = "dr2", .in = "g13.drawer2", .caption = "Drawer"},
        {.clip = "brace", .in = "g13.bracelet", .caption = "Bracelet"},
        {.clip = "drum", .in = "g13.drum", .caption = "Drum"},
        {.clip = "door1", .in = "g13.door1a", .caption = "Door"},
        {.clip = "door1", .in = "g13.door1b", .caption = "Door"},
        {.clip = "door2", .in = "g13.door2", .caption = "Door"},
        {.clip = "bmc", .in = "g13.shoreBoat", .caption = "Boat at"},
        {.clip = "fwd", .in = "g13.boatPosition", .kind = Kind::Decor, .caption = "Rowing on"},
        {.clip = "bwd", .in = "g13.boatPosition", .kind = Kind::Decor, .caption = "Rowing back"},
        {.clip = "fwd", .in = "g13.travelBoat", .kind = Kind::Decor, .caption = "Rowing on"},
        {.clip = "bwd", .in = "g13.travelBoat", .kind = Kind::Decor, .caption = "Rowing back"},
        {.clip = "p1", .in = "g13.boatPosition", .caption = "Paddle"},
        {.clip = "p2", .in = "g13.boatPosition", .caption = "Paddle"},
        // Where each item is dropped, by what it shows.
        {.clip = "chit", .in = "g13.man", .caption = "Open hand of the man"},
        {.clip = "khit", .in = "g13.chainedBoat", .caption = "Lock of the chain"},
        {.clip = "chit", .in = "g13.pieceBoard", .caption = "Four holes"},
        {.clip = "bhit", .in = "g13.batteryHolder", .caption = "Holder"},
        {.clip = "fhit", .in = "g13.frameHolder", .caption = "Bracket"},
        {.clip = "nhit", .in = "g13.gun", .caption = "Barrel"},
        {.clip = "ghit", .in = "g13.shotFish", .caption = "Fish"},
    };
    // The coins and buttons lying in a room are taken in its close-ups.
    for (const auto& [view, ids] :
         {std::pair{"main1", std::vector{2, 3, 4, 6}}, std::pair{"main2", std::vector{7, 8, 10}},
          std::pair{"main5", std::vector{13, 15}}})
        for (int id : ids)
            p.clips.push_back(
                {.clip = "pt" + std::to_string(id), .view = view, .kind = Kind::Decor, .item = id});
    // The board's buttons run the chain links above them, one button a link; each link shows how
    // far it is pulled.
    for (int k = 1; k <= 4; ++k) {
        const std::string n = std::to_string(k);
        p.clips.push_back({.clip = "N" + n, .in = "g13.pieceBoard", .caption = "Pull link " + n});
        p.clips.push_back({.clip = "c" + n, .in = "g13.pieceBoard", .caption = "Chain link " + n});
    }

    // Each lock's clue, where the game shows it: read from the lock's row, drawn once the lock
    // takes its answer. Lock 1's is on the finished chain of the piece board, lock 3's is the
    // needle's reading.
    auto clue = [](int step, framework::ClueRow c) {
        const Lock& k = lock(step);
        if (c.answer.empty())
            c.answer = k.sequence ? framework::pressOrder(k.entry, "S", k.controls) : k.answer;
        c.needs = k.needs;
        c.solved = "puzzlesolved" + std::to_string(k.step);
        c.lock = k.view;
        c.shape = (k.sequence ? "buttons " : "dials ") + std::to_string(k.controls);
        return c;
    };
    constexpr platform::Rect kUnderScene{200, 398, 300, 28};  // under a close-up's main clip
    p.clues = {
        clue(1, {.view = "zoom20", .rect = kUnderScene, .caption = "Finished chain"}),
        clue(2, {.view = "iner1", .rect = kClueMid, .caption = "First clue paper"}),
        clue(2, {.view = "zoom22", .rect = framework::screen::kClueLine, .caption = "Marks"}),
        clue(3, {.view = "zoom24", .rect = kUnderScene, .caption = "Needle's reading"}),
        clue(4, {.view = "iner8", .rect = kClueMid, .format = ClueFormat::Order, .caption = "Clue board"}),
        clue(5, {.symbol = kClueBracelet, .caption = "Beads of the bracelet"}),
        clue(6, {.symbol = kClueClicker, .caption = "Faces of the dice"}),
        clue(7, {.view = "iner9", .rect = kClueTop, .caption = "Arrows"}),
        clue(8, {.view = "iner4", .rect = kClueMid, .caption = "Links of the chain"}),
        clue(8, {.view = "zoom30", .rect = framework::screen::kClueLine, .caption = "Marks"}),
        clue(9, {.view = "iner5", .rect = kClueMid, .caption = "Clue frame"}),
        clue(10, {.view = "iner6", .rect = kClueMid, .caption = "Second clue paper"}),
        clue(11, {.symbol = kClueFrame, .caption = "Picture in the frame"}),
    };
    return p;
}

}  // namespace game13
