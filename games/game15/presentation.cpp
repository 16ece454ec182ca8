// Game 15 as the player sees it: view captions, clues and the clips' kinds.
#include <iterator>

#include "framework/vocab.hpp"
#include "games/game15/game15.hpp"

namespace game15 {

using framework::ClueRow;
using platform::Kind;

// Most captions here are fixed text, while the clues are worked out from dialPuzzles() at the end.
// A changed answer therefore reaches its clue without an edit here, but a caption that states a
// number does not follow.
framework::PresentationTable presentation() {
    framework::PresentationTable p;
    // The keys are the view names used in layout.cpp. Captions may repeat, as "Corner" does, so a
    // caption does not identify a view. The dial counts are written by hand: "zoom22" holds the
    // nails box with three dials, "zoom18" and "zoom24" the boxes with four, so a longer or
    // shorter answer needs its caption changed too.
    p.views = {
        {"main1", "Near bank"},
        {"main2", "Cave"},
        {"main3", "Far bank"},
        {"main4", "Hut"},
        {"main5", "Path"},
        {"main6", "Shed"},
        {"main7", "Yard"},
        {"main8", "Hill"},
        {"zoom1", "Hook on the wall"},
        {"zoom2", "Tall grass"},
        {"zoom3", "Thicket"},
        {"zoom4", "Cut thicket"},
        {"zoom5", "Jug"},
        {"zoom6", "Goat"},
        {"zoom7", "Bowl"},
        {"zoom8", "Flat stone"},
        {"zoom9", "Door to the cave"},
        {"zoom10", "Ladder"},
        {"zoom11", "Wood piece"},
        {"zoom12", "Wooden bowl"},
        {"zoom13", "Wood"},
        {"zoom14", "Tree"},
        {"zoom15", "Top of the tree"},
        {"zoom16", "Wall pictures"},
        {"zoom17", "Ledge"},
        {"zoom18", "Box with four dials"},
        {"zoom19", "Pipe and paddle wood"},
        {"zoom20", "Rope"},
        {"zoom21", "Marks on the wall"},
        {"zoom22", "Box with three dials"},
        {"zoom23", "Marks on the rock"},
        {"zoom24", "Box with four dials"},
        {"zoom25", "Firewood"},
        {"zoom26", "Water's edge"},
        {"zoom27", "Vehicle wheel"},
        {"zoom28", "Wheel hub"},
        {"zoom29", "Back of the vehicle"},
        {"zoom30", "Metal can"},
        {"zoom31", "Closed cap"},
        {"zoom32", "Vehicle"},
        {"zoom33", "Ignition"},
        {"zoom34", "Spanner"},
        {"zoom35", "Lock with 25 cells"},
        {"zoom36", "Marks on the board"},
        {"zoom37", "Corner"},
        {"zoom38", "Corner"},
        {"zoom39", "Corner"},
        {"zoom40", "Corner"},
        {"zoom41", "Corner"},
        {"zoom42", "Bottle"},
        {"zoom43", "Rocks"},
        {"zoom44", "Corner"},
        {"zoom45", "Corner"},
        {"zoom46", "Corner"},
        {"zoom47", "Board"},
        {"iner1", "Wood piece on the bench"},
        {"iner2", "Firewood on the bench"},
        {"iner3", "Paddle head on the bench"},
        {"iner4", "Branches on the bench"},
    };
    // The two keys read apart in the column by their colour (the hover caption keeps "Key"), the
    // wooden bowl apart from the bowl, and what the knife cuts apart from the view it lies in.
    p.items = {{7, "Yellow key"}, {26, "Black key"}, {10, "Wooden bowl"}, {3, "Branches"}};
    // These kinds say what a symbol is shown as, which may differ from how clips.cpp defines it:
    // "g15.crossing" has the hotspot role there and is a room link here, and "g15.cell" is defined
    // as a button but shown as a dial.
    p.symbols = {
        {"g15.cell", Kind::Dial},      {"g15.crossing", Kind::RoomLink}, {"g15.vd", Kind::Decor},
        {"g15.cutWay", Kind::Hotspot}, {"g15.picture", Kind::Decor},     {"g15.door", Kind::Door},
    };
    // Instance names repeat across views, so a row narrows its clip by `view` or by the symbol it
    // lies `in`. "banim" stands in "zoom8", "zoom26", "zoom30" and "iner4" with four different
    // captions, and "hit" is a part of the door, the torch and the wheel. The bird has neither,
    // because both of its places, "main1" and "main4", take the same caption.
    p.clips = {
        {.clip = "boatway", .view = "main1", .kind = Kind::RoomLink, .caption = "Water's edge"},
        {.clip = "zoom4", .view = "main1", .kind = Kind::Hotspot, .caption = "Cut thicket"},
        {.clip = "bird", .kind = Kind::Decor, .caption = "Bird"},
        {.clip = "vehicle", .view = "main3", .kind = Kind::Decor, .caption = "Vehicle"},
        {.clip = "janim", .view = "zoom6", .caption = "Goat"},
        {.clip = "banim", .view = "zoom8", .caption = "Flat stone"},
        {.clip = "jump", .view = "zoom17", .caption = "Ledge"},
        {.clip = "banim", .view = "zoom26", .caption = "Slipway"},
        {.clip = "tyre", .view = "zoom29", .caption = "Tyre"},
        {.clip = "banim", .view = "zoom30", .caption = "Metal can"},
        {.clip = "fanim", .view = "zoom31", .caption = "Cap"},
        {.clip = "banim", .view = "iner4", .caption = "Branches"},
        {.clip = "canim", .view = "zoom2", .caption = "Tall grass"},
        {.clip = "kanim", .view = "zoom3", .caption = "Thicket"},
        {.clip = "kanim", .view = "zoom9", .caption = "Door to the cave"},
        {.clip = "hit", .in = "g15.door", .caption = "Keyhole of the cave door"},
        {.clip = "lanim", .view = "zoom14", .caption = "Foot of the tree"},
        {.clip = "hit", .in = "g15.torch", .caption = "Bracket on the wall"},
        {.clip = "hit", .in = "g15.wheel", .caption = "Hub"},
        {.clip = "kanim", .view = "zoom33", .caption = "Ignition"},
        {.clip = "manim", .view = "iner1", .caption = "Workbench"},
        {.clip = "wanim", .view = "iner2", .caption = "Workbench"},
        {.clip = "panim", .view = "iner3", .caption = "Workbench"},
        {.clip = "w1", .in = "g15.boatBench", .kind = Kind::Place, .caption = "Left rest"},
        {.clip = "w2", .in = "g15.boatBench", .kind = Kind::Place, .caption = "Right rest"},
        // Parts of the pictures that say what a clip shows now.
        {.clip = "woodLeft", .in = "g15.boatBench", .caption = "Wood on the left rest"},
        {.clip = "woodRight", .in = "g15.boatBench", .caption = "Wood on the right rest"},
        {.clip = "ropeLeft", .in = "g15.boatBench", .caption = "Rope tied on the left"},
        {.clip = "ropeRight", .in = "g15.boatBench", .caption = "Rope tied on the right"},
        {.clip = "dark", .in = "g15.clue", .caption = "Too dark to make out"},
        {.clip = "high", .in = "g15.clue", .caption = "Pictures too high to make out from here"},
        {.clip = "still", .in = "g15.milking", .caption = "The goat stands still"},
        {.clip = "empty", .in = "g15.bowlTarget", .caption = "Empty bowl"},
        {.clip = "under", .in = "g15.bottleTarget", .caption = "Bottle under the tap"},
        {.clip = "off", .in = "g15.fuelCap", .caption = "Cap off"},
        {.clip = "bare", .in = "g15.tyreTwin", .caption = "Wheel without a tyre"},
        {.clip = "fitted", .in = "g15.tyreTwin", .caption = "Tyre on the wheel"},
        {.clip = "blank", .view = "zoom36", .caption = "No marks for rows 4 and 5"},
    };
    // The dial boxes, in the order of dialPuzzles().
    const char* const boxes[] = {"g15.nailsBox", "g15.ropeBox", "g15.paddleBox", "g15.grid"};
    // Held in a local for the whole loop, because dialPuzzles() returns a new vector by value and
    // the reference and iterators below point into it.
    const auto puzzles = dialPuzzles();
    for (const ClueText& c : clueTexts()) {
        // The index is not checked here, so `puzzle` must stay below the number of rows in
        // dialPuzzles().
        const std::vector<int>& a = puzzles[c.puzzle].answer;
        // Start of the part of the answer that the clue shows. For "g15.text.grid2" this is index
        // 5 with a count of 5, which gives 2, 2, 2, 2, 4. The range must end within the answer, as
        // nothing here cuts it short.
        const auto from = a.begin() + static_cast<long>(c.from);
        // A count of 0 takes the whole answer, so the nails clue shows 3, 2, 4. The three grid
        // clues pass the same puzzle and the same box, "g15.grid", and differ in symbol and cells.
        p.clues.push_back(framework::clueOf(
            puzzles[c.puzzle],
            {.symbol = c.symbol,
             .answer = c.count ? std::vector<int>(from, from + static_cast<long>(c.count)) : a,
             .caption = "Clue"},
            c.puzzle < std::size(boxes) ? boxes[c.puzzle] : ""));
    }
    return p;
}

}  // namespace game15
