// What a player is shown of a game, apart from its logic: the presentation table of GameTables.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/clip.hpp"

namespace framework {

// Its values are in framework/clue_format.hpp, so that a new format rebuilds only the code that
// names one, not everything that sees the tables.
enum class ClueFormat;

// A clue a player reads: the answer of a puzzle, formatted. It is shown either by a text symbol
// of the game (`symbol`) or by a clue the framework places in `view` at `rect`.
struct ClueRow {
    std::string symbol;
    std::string view;
    platform::Rect rect;
    std::vector<int> answer;         // read from the puzzle's row, never written out again
    ClueFormat format{};             // ClueFormat::Values
    int dial = 0;                    // 1-based: this dial's value alone; 0: every dial
    std::string caption;             // what carries the clue ("paper", "rope")
    std::vector<std::string> words;  // value v shown as words[v] where given ({"", "up", "down"})
    // The puzzle it answers, read from the puzzle's row (`clueOf`): the condition under which the
    // puzzle takes the answer (flag names joined by &, |, !; empty: always), its solved flag and
    // the view it stands in. The clue is drawn only while `needs` holds.
    std::string needs;
    std::string solved;
    std::string lock;
    // The puzzle's shape ("dials 4", "buttons 8"): puzzles of one shape mark their clues apart.
    // Empty: as many values as the answer.
    std::string shape;
};

// A clip's kind and caption where the defaults do not fit. `clip` is an instance name placed by
// the symbol `in` (empty: the game clip), `view` limits a game-clip row to one view (empty:
// every view), `item` takes the caption from an item (and the kind Pickup when none is given).
struct LookRow {
    std::string clip;
    std::string view;
    std::string in;
    platform::Kind kind = platform::Kind::Unset;
    std::string caption;
    int item = 0;
};

// What a player is shown of the game, apart from its logic. Defaults come from the tables: a
// placement named after a view (a link or a routed hotspot) takes that view's caption, "downbtn"
// names the view it leads back to, pickups and held items take the item's name: what the row a
// clip is registered with offers (its pickup, a child part, a reward's part) needs no row here.
// Close-ups of one caption whose hotspots stand in one view are told apart by where they stand
// ("Desk, left").
struct PresentationTable {
    std::string title;                         // default "Game <catalogue number>"
    std::map<std::string, std::string> views;  // view label -> caption ("Balance")
    std::map<int, std::string> items;          // item id -> name ("Rope")
    // The game's own clip symbols -> kind (a plain symbol takes its kind where it is defined).
    std::map<std::string, platform::Kind> symbols;
    std::vector<LookRow> clips;
    std::vector<ClueRow> clues;
};

// The text of a clue's answer.
std::string formatClue(const ClueRow& clue);

}  // namespace framework
