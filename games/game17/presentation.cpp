// Game 17 as the player sees it: view captions, clues and the clips' kinds.
#include "framework/vocab.hpp"
#include "games/game17/game17.hpp"

namespace game17 {

using platform::Kind;

// Fills the table in two ways: whole tables are assigned at once, then loops add to `views` and
// `clips`. An assignment replaces what a table held, so each loop has to stay below the assignment
// of the table it extends.
framework::PresentationTable presentation() {
    framework::PresentationTable p;
    p.views = {
        {"main1", "Workshop"},
        {"main2", "Study"},
        {"main3", "Laboratory"},
        {"main4", "Hall"},
        {"main5", "Passage"},
        {"main6", "Store"},
        {"main7", "Yard"},
        {"main8", "Cellar"},
        {"zoom1", "Hacksaw"},
        {"zoom2", "Orange box"},
        {"zoom3", "Red box"},
        {"zoom4", "Iron bars"},
        {"zoom5", "Violet box"},
        {"zoom7", "Box with a wire gauze"},
        {"zoom8", "Frame with four hollows"},
        {"zoom9", "Locked box"},
        {"zoom10", "Numbers on the wall"},
        {"zoom11", "Lock with two counters"},
        {"zoom12", "Clue paper"},
        {"zoom13", "Tub"},
        {"zoom14", "Iron bars"},
        {"zoom15", "Workbench"},
        {"zoom16", "Box with eleven dials"},
        {"zoom17", "Burner"},
        {"zoom18", "Bucket"},
        {"zoom19", "Lamp lever"},
        {"zoom20", "Apparatus"},
        {"zoom21", "Box with four dials"},
        {"zoom25", "Tool shelf"},
        {"zoom26", "Window sill"},
        {"zoom27", "Magnifier"},
        {"zoom35", "Sliding puzzle"},
        {"zoom36", "Corner"},
        {"zoom43", "Corner"},
        {"zoom44", "Corner"},
        {"zoom47", "Corner"},
        {"iner1", "First clue paper"},
        {"iner2", "Match box"},
        {"iner3", "Heated wire gauze"},
        {"iner4", "Second clue paper"},
        {"iner5", "Unlit spirit lamp"},
    };
    // Items that share a caption but are used apart read apart in the column: the clue papers in
    // the order they are found, the wire gauze before and after the burner, the spirit lamp before
    // and after it is lit.
    p.items = {
        {7, "First clue paper"},   {12, "Second clue paper"}, {10, "Cold wire gauze"},
        {11, "Heated wire gauze"}, {14, "Unlit spirit lamp"}, {16, "Lit spirit lamp"},
    };
    // Kinds set here go by symbol, so they cover a clip wherever its symbol is placed; the rows of
    // `p.clips` pick out single clips by name and place.
    p.symbols = {
        {"g17.button", Kind::Furniture},  // drawn as the screen's own buttons
        // Dials, counters and sliding cells show the number of their frame.
        {"g17.counter", Kind::Dial},
        {"g17.cell", Kind::Dial},
    };
    // These fourteen views share one caption. Writing through the index would replace a caption
    // given in the table above, so a view that gets its own caption there must be dropped from
    // this list.
    for (const char* view : {"zoom6", "zoom22", "zoom24", "zoom28", "zoom29", "zoom30", "zoom31", "zoom32",
                             "zoom33", "zoom34", "zoom37", "zoom38", "zoom40", "zoom42"})
        p.views[view] = "Corner";
    // A clip name alone is not enough to find a clip: `box` stands in five views here and `hanim`
    // in two. Each row therefore adds the view that holds the clip, or with `.in` the symbol it
    // sits inside.
    p.clips = {
        {.clip = "box", .view = "zoom2", .caption = "Orange box"},
        {.clip = "box", .view = "zoom3", .caption = "Red box"},
        {.clip = "box", .view = "zoom5", .caption = "Violet box"},
        {.clip = "box", .view = "zoom7", .caption = "Box with a wire gauze"},
        {.clip = "box", .view = "iner2", .caption = "Match box"},
        {.clip = "hanim", .view = "zoom4", .caption = "Bars"},
        {.clip = "t1", .in = "g17.secondCut", .caption = "Sawn bar"},
        {.clip = "cut", .view = "zoom13", .caption = "Tub"},
        {.clip = "lever", .view = "zoom19", .caption = "Lamp lever"},
        {.clip = "n1", .in = "g17.counterLock", .caption = "Step"},
        {.clip = "n2", .in = "g17.counterLock", .caption = "Step"},
        // Where items are dropped, by what they show.
        {.clip = "hit", .in = "g17.firstCut", .caption = "Iron bar"},
        {.clip = "hanim", .view = "zoom14", .caption = "Iron bars"},
        {.clip = "kanim", .view = "zoom9", .caption = "Keyhole"},
        {.clip = "nanim", .view = "zoom17", .caption = "Burner"},
        {.clip = "fanim", .view = "iner5", .caption = "Wick"},
        {.clip = "l1", .in = "g17.apparatusHolder", .caption = "Apparatus"},
        {.clip = "manim", .view = "iner3", .caption = "Heated wire gauze"},
        {.clip = "danim", .view = "zoom8", .caption = "Frame with four hollows"},
    };
    // Adds `d1` to `d4`, the same names the diamond drop rules play as `danim.d1` to `danim.d4`,
    // so a renamed hollow must change in both places.
    for (int k = 1; k <= 4; ++k)
        p.clips.push_back({.clip = "d" + std::to_string(k),
                           .in = "g17.diamondFrame",
                           .kind = Kind::Place,
                           .caption = "Hollow"});
    const auto dials = dialPuzzles();
    // Puzzle and clue symbol are paired by position: index 2 takes `g17.text.lamp`. The bound is
    // the number of puzzles, so `kDialClues` must have at least as many entries, or the index runs
    // past its end.
    for (size_t k = 0; k < dials.size(); ++k)
        p.clues.push_back(framework::clueOf(dials[k], {.symbol = kDialClues[k], .caption = "Clue"}));
    // Copied out of the temporary row, so that the iterators taken below stay valid after that row
    // is gone.
    const auto cells = slidingPuzzle().answer;
    // With ten cells and five to a row, k takes 0 and 1 and the loop ends at 10. The number of
    // cells must be a multiple of `kCellsRow`, or the last slice would reach past the end.
    for (size_t k = 0; k * kCellsRow < cells.size(); ++k) {
        const auto from = cells.begin() + static_cast<long>(k * kCellsRow);
        // Clue rows count from 1 while k counts from 0. The iterator pair is half open: k = 1
        // gives the symbol of row 2 and the cells at indexes 5 to 9, that is `i6` to `i10`.
        p.clues.push_back({.symbol = cellsClue(static_cast<int>(k + 1)),
                           .answer = {from, from + kCellsRow},
                           .caption = "Cells (1: the gap)"});
    }
    return p;
}

}  // namespace game17
