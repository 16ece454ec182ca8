// Game 18 as the player sees it: view captions, clue texts and the clips' kinds.
#include "framework/vocab.hpp"
#include "games/game18/game18.hpp"
#include "games/game18/lights.hpp"

namespace game18 {

using framework::LookRow;
using platform::Kind;

framework::PresentationTable presentation() {
    framework::PresentationTable p;
    p.views = {
        {"main1", "First room"},
        {"main2", "Second room"},
        {"main3", "Third room"},
        {"main4", "Fourth room"},
        {"zoom1", "Hat"},
        {"zoom2", "Narrow drawer"},
        {"zoom3", "Locked cupboard"},
        {"zoom4", "Door without a knob"},
        {"zoom5", "Key"},
        {"zoom6", "Bullet"},
        {"zoom7", "Letter box"},
        {"zoom8", "Round target"},
        {"zoom9", "Deer"},
        {"zoom10", "Small box"},
        {"zoom11", "Two darts"},
        {"zoom12", "Frame with four slots"},
        {"zoom13", "Clue box"},
        {"zoom15", "Eight bulbs"},
        {"zoom17", "Glass and paper"},
        {"zoom20", "Picture of the tiles"},
        {"zoom21", "Velvet tray with three slots"},
        {"zoom22", "Jewel box"},
        {"zoom23", "Drawer"},
        {"zoom24", "Rack with four slots"},
        {"zoom25", "Flat box"},
        {"zoom27", "Way out"},
        {"zoom28", "Rope and bullet"},
        {"zoom29", "Picture of the bulbs"},
        {"zoom30", "Feather"},
        {"zoom31", "Drawer"},
        {"zoom32", "Feather"},
        {"zoom33", "Picture tiles"},
    };
    for (const Dial& d : dials()) {
        const int n = static_cast<int>(d.answer.size());
        const std::string on = *d.on ? std::string(" on the ") + d.on : "";
        p.views[d.view] = "Lock with " + framework::countWord(n) + (n > 4 ? " switches" : " dials") + on;
    }
    // The guns and the ropes share a caption but are used apart: they read apart in the column by
    // their state and by how each rope is found.
    p.items = {{20, "Empty gun"}, {28, "Loaded gun"}, {15, "Rope from the target"}, {27, "Coiled rope"}};
    // An inner window is named after the item that opens it, as the column shows it.
    const std::vector<framework::ItemDef> all = items();
    for (const framework::InnerWindowDef& w : windows()) {
        const int id = std::stoi(w.tags.front().substr(1));
        const auto named = p.items.find(id);
        p.views[w.label] = named != p.items.end() ? named->second : all[static_cast<size_t>(id - 1)].caption;
    }

    p.symbols = {
        {"g18.switch", Kind::Switch},
        {"g18.finale", Kind::Door},
    };
    for (size_t k = 1; k <= rotationStart().size(); ++k)
        p.symbols["g18.tile" + std::to_string(k)] = Kind::Dial;

    // What the click clips' `mc` opens, and the items their rest frames offer.
    const std::map<std::string, std::string> opens = {
        {"g18.letterBox", "Letter box"},
        {"g18.hat", "Hat"},
        {"g18.featherBox", "Feather box"},
        {"g18.diamondBox", "Diamond box"},
        {"g18.cardsBox", "Cards box"},
        {"g18.clueBox", "Clue box"},
        {"g18.drawer", "Drawer"},
        {"g18.drawerCopy", "Drawer"},
        {"g18.card1", "Card"},
        {"g18.card2", "Card"},
        {"g18.card3", "Card"},
        {"g18.card4", "Card"},
        {"g18.passage", "Passage"},
    };
    for (const Click& c : clicks())
        p.clips.push_back(
            LookRow{.clip = "mc", .in = c.symbol, .kind = Kind::PuzzleButton, .caption = opens.at(c.symbol)});
    // The turning picture of each rotation tile reads as the tile's number.
    for (int k = 1; k <= 5; ++k)
        p.clips.push_back(
            LookRow{.clip = "m", .in = "g18.tile" + std::to_string(k), .caption = std::to_string(k)});
    for (int id : propItems())
        p.clips.push_back(LookRow{.clip = "prop" + std::to_string(id), .kind = Kind::Decor, .item = id});
    p.clips.push_back(
        LookRow{.clip = "mc", .in = "g18.glass", .kind = Kind::PuzzleButton, .caption = "Glass"});
    p.clips.push_back(
        LookRow{.clip = "mc", .in = "g18.finale", .kind = Kind::PuzzleButton, .caption = "Window"});
    p.clips.push_back(
        LookRow{.clip = "envelope", .view = "iner4", .kind = Kind::Decor, .caption = "Opened envelope"});
    // Where each item is dropped, by what it shows: a target's hit child, a collection's slots.
    const std::pair<const char*, const char*> places[] = {
        {"g18.knifeDrawer", "Gap of the drawer"},
        {"g18.cupboard", "Keyhole"},
        {"g18.handleTarget", "Bare spindle"},
        {"g18.darts", "Target"},
        {"g18.deer", "Antlers"},
        {"g18.finale", "Open window"},
        {"g18.cigar", "Band of the cigar"},
        {"g18.glass", "Glass"},
        {"g18.gun", "Chamber"},
        {"g18.anchor", "Ring of the anchor"},
    };
    for (const auto& [in, caption] : places)
        p.clips.push_back(LookRow{.clip = "f", .in = in, .caption = caption});
    // Item k of a collection fits slot k alone.
    for (const Board& b : boards()) {
        std::vector<int> bySlot;
        for (size_t k = 0; k < b.slotFrames.size(); ++k) bySlot.push_back(b.firstItem + static_cast<int>(k));
        framework::numberBySlot(p, all[static_cast<size_t>(b.firstItem - 1)].caption, b.symbol, bySlot);
    }

    // Each lock's clue is its answer; the switch lock's names the switch positions.
    for (const Dial& d : dials()) {
        framework::ClueRow c{.symbol = clueSymbol(d.clue), .caption = "Clue"};
        if (d.answer.size() > 4) c.words = switchPositions();
        p.clues.push_back(framework::clueOf(dialRow(d), c, d.view));
    }
    // The tiles' picture shows them in order; the bulbs' picture shows each bulb's solved state.
    p.clues.push_back(framework::clueOf(
        rotationRow(), {.symbol = clueSymbol("murlo_saw1"), .caption = "Picture"}, "g18.rotation"));
    p.clues.push_back({.symbol = clueSymbol(LightsPuzzleMc::kNeeds),
                       .answer = std::vector<int>(LightsPuzzleMc::kBulbs, LightsPuzzleMc::kSolvedState),
                       .caption = "Picture",
                       .needs = LightsPuzzleMc::kNeeds,
                       .solved = LightsPuzzleMc::kSolvedFlag,
                       .lock = "g18.lights"});
    return p;
}

}  // namespace game18
