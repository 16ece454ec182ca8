// Applies a game's presentation table to its symbol library.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "framework/clue_format.hpp"
#include "framework/tables.hpp"

namespace framework {

class GameMc;

// Sets the kind and caption of every placement the table or its defaults describe, and the text
// of the clue symbols. The placements of the symbols named in `done` were done before and are
// left alone.
void applyPresentation(platform::SymbolLibrary& lib, const GameTables& tables,
                       const std::set<std::string>& done);

// The number of frames of the game clip.
int gameClipFrames(const GameTables& tables);

// The same, one symbol at a time, for symbols defined when first looked up; the tables must
// outlive it.
class Presenter {
public:
    explicit Presenter(const GameTables& tables);
    ~Presenter();
    // The symbol's kind and clue text from the table, then the looks of its placements.
    void symbol(platform::SymbolLibrary& lib, const std::string& name) const;
    // The table's kind and clue text of a symbol, when it names one.
    void kindAndClue(platform::SymbolLibrary& lib, const std::string& name) const;
    // The symbol's default kind and the looks of its placements.
    void placements(platform::SymbolLibrary& lib, const std::string& name) const;
    // The look of one placement of the symbol `in`.
    void derive(platform::Placement& p, const std::string& in) const;
    // The frame of a view label of the game clip (0: none) and the view's caption.
    int frameOf(const std::string& label) const;
    std::string caption(const std::string& view) const;
    // Drop targets that would show as a backdrop or decoration are shown as places; only the
    // symbols `editing` accepts are changed, and only those `visible` accepts are looked at (null:
    // every symbol).
    void places(platform::SymbolLibrary& lib, const std::function<bool(const std::string&)>& editing,
                const std::function<bool(const std::string&)>& visible = nullptr) const;

private:
    struct Context;
    std::unique_ptr<Context> ctx_;
};

// The condition under which a clue is drawn: its puzzle's (`needs`). One dial's part of an answer
// whose puzzle needs flags joined by & shows from the step that reveals that part: the flags its
// own view sets as it shows, else the flag for its part of the dials (the flags in dial order).
std::string clueGate(const GameTables& tables, const ClueRow& clue);

// Makes `s` show the clue `c` of the tables: its text and look, and, where it has a gate, a clip
// that is drawn only while the gate holds (checked as it is placed and on every frame).
void showClue(platform::Symbol& s, const GameTables& tables, const ClueRow& c);
// Checks the gates of the clues of the game now: a flag was set.
void refreshClues(GameMc& g);

// The furniture captions, by instance name ("playbtn" -> "New game"); empty when none.
const platform::Presentation* furnitureLook(const std::string& instance);

}  // namespace framework
