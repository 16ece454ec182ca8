// Game 6 as the player sees it: view captions, the clips' kinds and the clues of its locks.
#include "framework/clue_format.hpp"
#include "framework/vocab.hpp"
#include "games/game06/game06.hpp"

namespace game06 {

using framework::ClueFormat;
using framework::ClueRow;
using framework::LookRow;
using platform::Kind;

framework::PresentationTable presentation() {
    framework::PresentationTable p;
    p.views = {
        {"main1", "First room"},
        {"main2", "Second room"},
        {"main3", "Third room"},
        {"main4", "Fourth room"},
        {"zoom1", "Note with an order"},
        {"zoom2", "Lock with twelve buttons"},
        {"zoom3", "Door with twelve buttons"},
        {"zoom4", "Bare axle"},
        {"zoom5", "Last door"},
        {"zoom6", "Socket"},
        {"zoom7", "Switch"},
        {"zoom8", "Shelf"},
        {"zoom9", "Drawer"},
        {"zoom10", "Television"},
        {"zoom11", "Picture on the screen"},
        {"zoom12", "Lock with four dials"},
        {"zoom13", "Cupboard"},
        {"zoom14", "Shelf"},
        {"zoom15", "Locked door"},
        {"zoom16", "Lock with four dials"},
        {"zoom17", "Cupboard"},
        {"zoom18", "Keyhole"},
        {"zoom19", "Lock with seven dials"},
        {"zoom20", "Cupboard"},
        {"zoom21", "Left corner"},
        {"zoom22", "Board with three pegs"},
        {"zoom23", "Box"},
        {"zoom24", "Lock with three dials"},
        {"zoom25", "Cupboard"},
        {"zoom26", "Lock with six dials"},
        {"zoom27", "Cupboard"},
        {"zoom28", "Note"},
        {"zoom29", "Lock with four dials"},
        {"zoom30", "Cupboard"},
        {"zoom31", "Bare axle"},
        {"zoom32", "Cupboard"},
        {"zoom33", "Last door"},
        {"zoom34", "Open door"},
        {"zoom35", "Middle corner"},
        {"zoom36", "Right corner"},
        {"zoom37", "Table"},
        {"zoom38", "Left corner"},
        {"zoom39", "Right corner"},
        {"iner1", "Toothset"},
        {"iner2", "Tablet"},
    };
    // The three bows and the three keys each go to their own place: their names tell them apart.
    p.items = {
        {1, "First bow"}, {2, "Second bow"}, {3, "Third bow"},
        {6, "Brass key"}, {7, "Second key"}, {12, "Long key"},
    };
    p.symbols = {

    };
    p.clips = {
        {.clip = "mc", .in = "g6.drawer", .kind = Kind::PuzzleButton, .caption = "Drawer handle"},
        {.clip = "mc", .in = "g6.bowBox", .kind = Kind::PuzzleButton, .caption = "Box lid"},
        {.clip = "mc", .in = "g6.switchTwin", .kind = Kind::PuzzleButton, .caption = "Switch"},
        {.clip = "mc", .in = "g6.wireTarget", .kind = Kind::PuzzleButton, .caption = "Switch"},
        {.clip = "mc", .in = "g6.wheelMount", .kind = Kind::PuzzleButton, .caption = "Cover"},
        {.clip = "KAnim", .view = "zoom15", .kind = Kind::Door, .caption = "Locked door"},
        {.clip = "KAnim", .view = "zoom33", .kind = Kind::Door, .caption = "Last door"},
        {.clip = "door", .view = "zoom5", .kind = Kind::Door, .caption = "Last door"},
        {.clip = "door", .view = "zoom34", .kind = Kind::Door, .caption = "Open door"},
        {.clip = "GRT", .view = "zoom34", .kind = Kind::Decor, .caption = "Way out"},
    };
    // The hit child of each drop target, by what it shows.
    const std::pair<const char*, const char*> places[] = {
        {"g6.keyDoor", "Keyhole of the locked door"},
        {"g6.wireTarget", "Socket"},
        {"g6.remoteTarget", "Screen"},
        {"g6.keyTarget", "Keyhole"},
        {"g6.wheelMount", "Axle"},
        {"g6.finalDoor", "Keyhole of the last door"},
        {"g6.brushTarget", "Teeth"},
    };
    for (const auto& [target, caption] : places)
        p.clips.push_back({.clip = "f", .in = target, .caption = caption});
    const char* const pegs[] = {"First", "Second", "Third"};
    for (int k = 1; k <= 3; ++k)
        p.clips.push_back({.clip = "i" + std::to_string(k),
                           .in = "g6.bowBoard",
                           .caption = std::string(pegs[k - 1]) + " peg"});
    // An opened cupboard pictures its lock's dials; they turn no more and show no value.
    for (const Cupboard& c : cupboards())
        if (c.number != 7 && c.number != 8)
            for (size_t k = 1; k <= locks()[c.number - 1].answer.size(); ++k)
                p.clips.push_back({.clip = "N" + std::to_string(k),
                                   .in = "g6.cup" + std::to_string(c.number),
                                   .kind = Kind::Decor});
    // Cupboard 8 is the door of the order lock: its buttons read as in the lock, and take no click.
    for (int k = 1; k <= 12; ++k)
        p.clips.push_back({.clip = "S" + std::to_string(k),
                           .in = "g6.cup8",
                           .kind = Kind::Decor,
                           .caption = std::to_string(k)});
    for (const Prop& prop : props())
        p.clips.push_back({.clip = "prop", .view = prop.view, .kind = Kind::Decor, .item = prop.item});

    // Each lock's clue shows its answer where the lock's clue flag is set; the order lock's
    // shows the buttons in the order they are pressed.
    p.clues.push_back(framework::clueOf(
        orderLockRow(),
        {.symbol = clueSymbol(0), .format = ClueFormat::Order, .caption = "Note with an order"}, "zoom2"));
    for (const Lock& l : locks())
        p.clues.push_back(framework::clueOf(framework::numberedLock(l.number, l.answer, l.removes).row,
                                            {.symbol = clueSymbol(l.number), .caption = "Numbers"}, l.view));
    return p;
}

}  // namespace game06
