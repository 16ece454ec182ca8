// Named regions of the play screen and the placement of a game's clips on its views.
//
// The drawing area is 800 x 480; the inventory column takes x >= 700, the play furniture the
// band above y = 40 and the back button and caption the band below y = 436, so every view's
// clips lie in kPlay (inner windows keep clear of "closeBtn" at the top right).
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "framework/tables.hpp"
#include "platform/clip.hpp"

namespace framework::screen {

using platform::Rect;

inline constexpr Rect kPlay{20, 50, 670, 380};
inline constexpr Rect kBack{10, 440, 170, 34};  // "downbtn", the same on every view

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

// A grid of equal cells: cell (col, row) starts at origin + (col * stepX, row * stepY).
struct Grid {
    Rect first;  // cell (0, 0)
    double stepX = 0, stepY = 0;
    int columns = 5;  // cells a row, for placement in reading order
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
