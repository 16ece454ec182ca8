// Dial locks written as a table: a line per lock clip (its symbol, its end frame and its puzzle
// row), and once per game the art its locks share. The builders turn the table into puzzle rows
// and into clip rows with their layouts.
#pragma once

#include <string>
#include <vector>

#include "framework/patterns/puzzles.hpp"
#include "framework/registry.hpp"
#include "platform/clip.hpp"

namespace framework {

// One dial lock clip. Its row needs no dial count: it has a dial per answer frame.
struct DialLock {
    std::string symbol;
    int end = 0;        // the last frame: the open lock, offering the row's reward
    std::string shows;  // a text symbol the open lock shows besides, as its child "clue"; empty: none
    patterns::DialPuzzleRow row;
};

// How a game draws its dial locks: the dials side by side, the reward's parts side by side on
// the end frame.
struct DialLockArt {
    std::string endLabel = "end";  // the end frame's label; empty: none
    std::string dial;              // the dial symbol
    std::string letter = "n";      // dial k is the child letter + k, where the row names no letter
    platform::Rect firstDial;      // dial 1; each next one `dialStep` further right
    double dialStep = 0;
    bool dialsOnEnd = true;    // false: the open lock shows no dials
    std::string item;          // the symbol of each reward part
    platform::Rect firstItem;  // the reward's first part; each next one `itemStep` further right
    double itemStep = 0;
    platform::Rect shownAt;  // where a lock's `shows` stands
    // Children every lock holds besides, after the others (`last` 0: up to the last frame).
    std::vector<platform::Placement> also;
};

// The puzzle row of a lock, its dial count filled in.
patterns::DialPuzzleRow dialPuzzleRow(const DialLock& lock);
std::vector<patterns::DialPuzzleRow> dialPuzzleRows(const std::vector<DialLock>& table);

// The layout of a lock drawn by `art`, with its row.
ClipRow<patterns::DialPuzzleRow> dialLockClip(const DialLock& lock, const DialLockArt& art);
ClipRows<patterns::DialPuzzleRow> dialLockClips(const std::vector<DialLock>& table, const DialLockArt& art);

}  // namespace framework
