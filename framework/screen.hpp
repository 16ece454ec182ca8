// Named regions of the play screen and the placement of a game's clips on its views.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "framework/tables.hpp"
#include "platform/clip.hpp"

namespace framework::screen {

using platform::Rect;

// The drawing area is 800 x 480. The furniture the framework places, by instance name (a game
// moves one through `FurnitureDef::rects`): the timer and buttons in the band above y = 40, the
// back button and the hover caption in the band below y = 440, the inventory column at x >= 700.
inline constexpr Rect kTimer{10, 8, 80, 26};            // "timeText"
inline constexpr Rect kPause{100, 8, 60, 28};           // "pausebut"
inline constexpr Rect kMute{170, 8, 60, 28};            // "btnMute"
inline constexpr Rect kMenu{240, 8, 0, 0};              // "menuMc", sized by its own children
inline constexpr Rect kHint{330, 8, 0, 0};              // "hintMc", sized by its own children
inline constexpr Rect kViewName{396, 8, 228, 28};       // "fw_viewName"
inline constexpr Rect kRate{630, 8, 60, 28};            // "rateBtn"
inline constexpr Rect kRateNote{400, 40, 290, 44};      // "rateNote": why rating cannot open here
inline constexpr Rect kBack{10, 440, 170, 34};          // "downbtn", the same on every view
inline constexpr Rect kCaption{200, 452, 300, 24};      // "text_mc" or "txtObject"
inline constexpr Rect kInventory{720, 40, 0, 0};        // "mcContent", sized by its slots
inline constexpr Rect kScrollbar{704, 40, 14, 410};     // "mcScrollbar"
inline constexpr Rect kWindow{14, 44, 682, 396};        // "fw_window", the panel of an inner window
inline constexpr Rect kClose{616, 46, 76, 22};          // "closeBtn", at the top right of kWindow
inline constexpr Rect kSoundPanel{250, 120, 300, 200};  // "soundmc"
inline constexpr Rect kPauseOverlay{0, 0, 800, 480};    // "pauseMc"
// The shell views: the title, the instructions and the end.
inline constexpr Rect kGameTitle{200, 90, 400, 60};   // "fw_title"
inline constexpr Rect kNewGame{340, 200, 120, 40};    // "playbtn"
inline constexpr Rect kContinue{340, 260, 120, 40};   // "continuebtn"
inline constexpr Rect kHowTo{100, 150, 600, 120};     // "fw_howto"
inline constexpr Rect kHowToBack{340, 400, 120, 40};  // "backbtn"
inline constexpr Rect kEscaped{200, 60, 400, 80};     // "fw_escaped"
inline constexpr Rect kScore{340, 150, 120, 40};      // "score"
inline constexpr Rect kPlayAgain{260, 300, 120, 40};  // "playagnbtn"
inline constexpr Rect kMainMenu{420, 300, 120, 40};   // "MainMeneumc"

// The play area: what the furniture leaves free on a play view. Every clip a game places on a
// play view lies inside it (checkLayout); an inner window's clips also keep clear of kClose.
inline constexpr Rect kPlay{0, 50, 700, 390};

// Room links: arrows at the left and right edges of the play area, the same in every game, and
// a third one at the middle of the bottom edge for a room with three ways out.
inline constexpr Rect kLinkLeft{20, 180, 44, 120};
inline constexpr Rect kLinkRight{646, 180, 44, 120};
inline constexpr Rect kLinkMid{290, 395, 120, 36};

// The main clip of a close-up: a stage, a board (wider), a scene (a drop target's drawing).
inline constexpr Rect kStage{100, 100, 500, 300};
inline constexpr Rect kBoard{60, 90, 560, 330};
inline constexpr Rect kScene{140, 80, 420, 280};
// A clue text across the middle of a close-up: one line, or a box of two.
inline constexpr Rect kClueLine{250, 200, 200, 30};
inline constexpr Rect kClueBox{250, 200, 200, 40};

// A grid of equal cells, `columns` a row: cell (col, row) starts at origin + (col * stepX,
// row * stepY); cell k is the k-th in reading order.
struct Grid {
    constexpr Grid(Rect first, double stepX, double stepY, int columns)
        : first(first), stepX(stepX), stepY(stepY), columns(columns > 0 ? columns : 1) {}
    Rect first;  // cell (0, 0)
    double stepX, stepY;
    int columns;
    constexpr Rect cell(int col, int row) const {
        return {first.x + col * stepX, first.y + row * stepY, first.w, first.h};
    }
    constexpr Rect cell(int k) const { return cell(k % columns, k / columns); }
};

// The room hotspot grids, between the edge links: four cells a row under the furniture band, or
// five larger ones.
inline constexpr Grid kRoomGrid{{74, 90, 110, 80}, 142, 110, 4};
inline constexpr Grid kWideRoomGrid{{70, 60, 104, 95}, 114, 115, 5};
// Under the wide grid, the links to the other rooms stand in a row instead of at the edges.
inline constexpr Grid kLinkRow{{30, 350, 115, 50}, 130, 0, 5};

// Places a game's clips on its views: a clip on some views, a hotspot (leads to the view it is
// named after) and a room link, with the game's hotspot and link symbols.
class Placer {
public:
    Placer(std::vector<LayoutClip>& out, std::string hotspotSymbol, std::string linkSymbol)
        : out_(out), hotspot_(std::move(hotspotSymbol)), link_(std::move(linkSymbol)) {}

    Placer& at(std::string name, std::string symbol, Rect r, std::vector<std::string> views) {
        out_.push_back({std::move(name), std::move(symbol), r, std::move(views)});
        return *this;
    }
    Placer& hotspot(std::string name, Rect r, std::string view) {
        return at(std::move(name), hotspot_, r, {view});
    }
    Placer& link(std::string name, Rect r, std::string view) { return at(std::move(name), link_, r, {view}); }
    // Hotspots in `grid`'s cells in reading order, from cell `from`.
    Placer& grid(const std::string& view, const std::vector<std::string>& names, const Grid& g,
                 int from = 0) {
        for (const std::string& n : names) hotspot(n, g.cell(from++), view);
        return *this;
    }

private:
    std::vector<LayoutClip>& out_;
    std::string hotspot_, link_;
};

}  // namespace framework::screen
