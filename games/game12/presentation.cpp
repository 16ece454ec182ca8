// Game 12 as the player sees it: view captions, the clips' kinds, the items offered and the clues.
#include "framework/screen.hpp"
#include "framework/vocab.hpp"
#include "games/game12/game12.hpp"

namespace game12 {

using platform::Kind;

framework::PresentationTable presentation() {
    framework::PresentationTable p;
    p.views = {
        {"main1", "Farmyard"},
        {"main2", "Barn"},
        {"main3", "Stable"},
        {"main4", "Field"},
        {"zoom1", "Handle and straw"},
        {"zoom2", "Cart"},
        {"zoom3", "Marks on the fence"},
        {"zoom4", "Drawer lock with four dials"},
        {"zoom5", "Rope and a chest"},
        {"zoom6", "Marks on the wall"},
        {"zoom7", "Lock with four dials"},
        {"zoom8", "Marks on the beam"},
        {"zoom9", "Corner with a chest"},
        {"zoom10", "Iron hook"},
        {"zoom11", "Board with four slots"},
        {"zoom12", "Drawer lock with four dials"},
        {"zoom13", "Chest"},
        {"zoom14", "Lock with four dials"},
        {"zoom16", "Box"},
        {"zoom17", "Scroll"},
        {"zoom18", "Board with four hollows"},
        {"zoom19", "Board with three slits"},
        {"zoom20", "Door with a keyhole"},
        {"zoom21", "Three tiles"},
        {"zoom22", "Book"},
        {"zoom23", "Lock with three dials"},
        {"zoom24", "Manger"},
        {"zoom25", "Filled manger"},
        {"zoom26", "Cupboard lock with four dials"},
        {"zoom27", "Hurt horse"},
        {"zoom28", "Healed horse"},
        {"zoom31", "Straw"},
        {"iner1", "First Aid Box"},
        {"iner2", "Barn scroll"},
        {"iner3", "Book"},
        {"iner4", "Box"},
        {"iner5", "Manger scroll"},
    };
    // The two scrolls, each the clue of its own puzzle, are named after where they are found: the
    // barn (8) and the filled manger (18). The second rope (28) reads as the coil it lies in.
    p.items = {{8, "Barn scroll"}, {18, "Manger scroll"}, {28, "Coil of rope"}};
    p.symbols = {

    };
    p.clips = {
        {.clip = "cart", .view = "main1", .kind = Kind::Decor, .caption = "Cart"},
        {.clip = "cart", .view = "main2", .kind = Kind::Decor, .caption = "Cart"},
        {.clip = "door", .view = "main3", .kind = Kind::Door, .caption = "Stable door"},
        // The item picture inside each held slot.
        {.clip = "oc", .in = "containermc", .caption = "Picture of the item"},
        {.clip = "mc", .in = "g12.click1", .caption = "Open the chest"},
        {.clip = "mc", .in = "g12.click2", .caption = "Open the chest"},
        {.clip = "mc", .in = "g12.click3", .caption = "Unroll the scroll"},
        {.clip = "mc", .in = "g12.click4", .caption = "Open the book"},
        {.clip = "mc", .in = "g12.click5", .caption = "Open the chest"},
        {.clip = "mc", .in = "g12.click6", .caption = "Unroll the scroll"},
        // Where items are dropped, by what they show.
        {.clip = "f", .in = "g12.cart", .caption = "Axle of the cart"},
        {.clip = "f", .in = "g12.straw", .caption = "Manger"},
        {.clip = "f", .in = "g12.rope", .caption = "Hook"},
        {.clip = "f", .in = "g12.keyDoor", .caption = "Keyhole"},
        {.clip = "f", .in = "g12.treat", .caption = "Wound on the leg"},
    };
    // Each horse shoe fits its own slot: item 3 slot 1 ... item 6 slot 4.
    framework::numberBySlot(p, "Horse Shoe", "g12.shoes", {3, 4, 5, 6});
    // A medal fills its own slot wherever it meets the board.
    for (int k = 1; k <= 4; ++k)
        p.clips.push_back({.clip = "i" + std::to_string(k),
                           .in = "g12.medals",
                           .kind = Kind::Place,
                           .caption = "Round hollow"});
    for (int k = 1; k <= 3; ++k)
        p.clips.push_back({.clip = "i" + std::to_string(k), .in = "g12.coins", .caption = "Slit"});

    // Each puzzle's clue, where the game shows it: three close-ups and four click clips.
    const auto& k = dials();
    const platform::Rect across{250, 200, 200, 30};
    auto dial = [&k](size_t i, framework::ClueRow c) {
        return framework::clueOf(dialRow(k[i]), std::move(c), "g12.dial" + std::to_string(k[i].number));
    };
    p.clues = {
        dial(0, {.view = "zoom3", .rect = across, .caption = "Marks on the fence"}),
        dial(1, {.view = "zoom6", .rect = across, .caption = "Marks on the wall"}),
        dial(2, {.view = "zoom8", .rect = across, .caption = "Marks on the beam"}),
        dial(3, {.symbol = kClueDial4, .caption = "Marks in the chest"}),
        dial(4, {.symbol = kClueDial5, .caption = "Page of the book"}),
        dial(5, {.symbol = kClueDial6, .caption = "Manger scroll"}),
        framework::clueOf(swapRow(), {.symbol = kClueOrder, .caption = "Barn scroll"}, "g12.swap"),
    };
    return p;
}

}  // namespace game12
