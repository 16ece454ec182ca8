// Puzzle patterns: dial puzzles, sequence locks, swap puzzles, rotation puzzles.
// A puzzle's entry lives only while its view is shown; its solved flag is stored before any
// delay, and a solved puzzle restores to its open state (or passes the player on) at frame 1.
#pragma once

#include "framework/patterns/common.hpp"

namespace framework::patterns {

// ---------------------------------------------------------------- rows

struct DialPuzzleRow {
    int dials = 0;       // K, 2 to 25
    std::string letter;  // dial (or stepper button) names: letter + k; empty: the family's
    bool stepper = false;
    std::string displayLetter = "s";  // stepper displays: "s" or "a"
    std::string pressedText;          // text child showing the number of the last pressed dial; empty: none
    bool handCursor = true;
    std::vector<int> answer;  // one frame per dial, in dial order; 0: the dial is not tested
    Cond needs;
    std::string clickSound = "click";  // empty: none
    std::string solvedFlag;
    std::vector<int> removes;             // visiblefalse on solving, in order
    std::optional<int> delayMs;           // the family's solve delay; 0: none
    std::string solveView;                // jump lock: the view the solve sends the player to
    std::string solveSound;               // played in the delayed step
    bool solveSoundAtOnce = false;        // true: the solve sound plays on solving, before the delay
    Target restoreTo = Target::family();  // or Target::view(X) for a jump lock
    Cond restoreViewUnless;               // a view restore passes the player on only while this is false
    bool restoreShowsAnswer = false;
    std::optional<bool> f1Unlock;
    // A stage before the dials: frame 1 waits and shows waitFrame once waitIf holds (a drop
    // plays it there); the dials live on waitFrame. 0: the dials live on frame 1.
    int waitFrame = 0;
    Cond waitIf;
    Goto opens = Goto::playFrom(2);  // the opening after the solve delay
    Timeline timeline;
    Reward reward;
};

struct SequenceLamp {
    std::string prefix;  // the entry that lights it
    std::string clip;    // child path
};

struct SequenceLockRow {
    enum class Token { Name, Id };
    enum class Feedback { None, PlayEveryPress, ShowEveryPress, ShowOnRight, NextOnRight };
    enum class OnWrong { Reset, Disable, ClearOnly };
    int buttons = 0;  // K, 2 to 16
    std::string letter = "n";
    Token token = Token::Name;
    int letterFrom = 10;  // id form: the button from which the id is "a"
    std::string answer;
    Cond pressGuard;
    Cond wiredIf;
    bool handCursor = true;
    Cond needs;
    std::string pressSound = "click";
    Feedback feedback = Feedback::None;
    OnWrong onWrong = OnWrong::Reset;
    std::vector<SequenceLamp> lamps;
    std::string solvedFlag;
    std::vector<int> removes;
    int solveDelayMs = 0;
    Goto solveGo = Goto::playFrom(2);
    std::string solveSound;
    std::string solveView;  // jump lock
    Target restoreTo = Target::family();
    std::optional<bool> f1Unlock;
    Timeline timeline;
    Reward reward;
};

struct SwapPuzzleRow {
    enum class Form { Neighbour, Tween, Glow };
    Form form = Form::Neighbour;
    std::vector<std::string> tiles;
    std::vector<int> startFrames;
    std::map<int, std::vector<int>> adjacency;  // neighbour form: tile number -> neighbours
    Cond guard;
    std::vector<int> target;  // per tile; 0: any frame
    Cond needs;
    std::optional<std::string> clickSound;  // "click" (neighbour), "change" (tween), none (glow)
    std::string solvedFlag;
    std::vector<int> removes;
    std::optional<int> delayMs;   // 300; 10 in the tween form
    bool glowDuringWait = false;  // glow form: a tile clicked during the swap wait still lights up
    Goto opens = Goto::playFrom(2);
    Target restoreTo = Target::family();
    std::optional<bool> f1Unlock;
    Timeline timeline;
    Reward reward;
};

struct Wheel {
    std::string by;          // the button or tile that turns it
    std::vector<int> tiles;  // tile numbers, in rotation order
};

struct RotationPuzzleRow {
    enum class Form { WheelButtons, StepTiles };
    Form form = Form::WheelButtons;
    std::vector<std::string> tiles;
    std::vector<int> startFrames;
    std::vector<Wheel> wheels;
    std::vector<int> fixed;                 // step tiles: tile numbers that take no clicks
    std::optional<std::string> clickSound;  // "click" (wheel buttons), "change" (step tiles)
    std::vector<int> target;
    Cond needs;
    std::string solvedFlag;
    std::vector<int> removes;
    std::optional<int> delayMs;  // 200
    Goto opens = Goto::playOn();
    bool buttonAnimates = true;   // a wheel button plays its own press animation from frame 2
    std::string stepChild = "m";  // step tiles: the child step clip
    Target restoreTo = Target::family();
    std::optional<bool> f1Unlock;
    Timeline timeline;
    Reward reward;
};

struct RotationStepRow {
    int callFrame = 13;
    int stopFrame = 0;  // 0: five frames after the call
};

// ---------------------------------------------------------------- classes

class DialPuzzleMc : public RestingRowClip<DialPuzzleRow, FirstUnlock::Family> {
public:
    using RestingRowClip::RestingRowClip;
    bool controlsLive() override { return !flag(row_->solvedFlag); }
    const DialPuzzleRow& row() const { return *row_; }
    // The clip whose frame is tested for dial k (the dial, or the stepper's display).
    platform::Clip* shown(int k);
    platform::Clip* clickable(int k);

private:
    void atFirstFrame() override;
    bool atFrame(int frame) override;  // the waiting frame
    void atRest() override { giveReward(row_->reward, false); }
    // The dials' stage: a solved puzzle restores, else the dials take clicks.
    void armDials();
    void click(int k);
    void check();
    void solve();
    std::string letter();
    bool solved_ = false;
};

class SequenceLockMc : public RestingRowClip<SequenceLockRow, FirstUnlock::Family> {
public:
    using RestingRowClip::RestingRowClip;
    bool controlsLive() override { return !flag(row_->solvedFlag); }
    const SequenceLockRow& row() const { return *row_; }
    const std::string& st() const { return st_; }
    const std::string& strs() const { return strs_; }
    std::string token(int k) const;
    platform::Clip* button(int k);

private:
    void atFirstFrame() override;
    void atRest() override { giveReward(row_->reward, false); }
    void press(int k);
    void solve();
    void unwire();
    std::string st_, strs_;
};

class SwapPuzzleMc : public RestingRowClip<SwapPuzzleRow, FirstUnlock::Family> {
public:
    using RestingRowClip::RestingRowClip;
    bool controlsLive() override { return !flag(row_->solvedFlag); }
    const SwapPuzzleRow& row() const { return *row_; }
    platform::Clip* tile(int k);  // k from 1
    int selected() const { return selected_; }
    bool busy() const { return busy_; }

private:
    void atFirstFrame() override;
    void atRest() override { giveReward(row_->reward, false); }
    void click(int k);
    void neighbourClick(int k);
    void tweenClick(int k);
    void glowClick(int k);
    void check();
    int selected_ = 0;  // 0: none
    int second_ = 0;
    int heldFrame_ = 0;
    bool busy_ = false;
    bool solved_ = false;
    std::vector<platform::Point> home_;
};

class RotationPuzzleMc : public RestingRowClip<RotationPuzzleRow, FirstUnlock::Family> {
public:
    using RestingRowClip::RestingRowClip;
    bool controlsLive() override { return !flag(row_->solvedFlag); }
    const RotationPuzzleRow& row() const { return *row_; }
    bool invoke(const std::string& op) override;
    // Rotates the wheel of the tile pressed last and checks.
    void che_fun1();
    platform::Clip* tile(int k);  // k from 1
    void rotate(const Wheel& w);

private:
    void atFirstFrame() override;
    void atRest() override { giveReward(row_->reward, false); }
    void press(const Wheel* w, int tile);
    void check();
    int pressed_ = 0;
    bool solved_ = false;
};

class RotationStepMc : public RowClip<RotationStepRow> {
public:
    using RowClip::RowClip;
    void frameScript(int frame) override;
};

// ---------------------------------------------------------------- registration

RowCheck registerDialPuzzle(platform::SymbolLibrary& lib, const Layout& layout, const DialPuzzleRow& row);
RowCheck registerSequenceLock(platform::SymbolLibrary& lib, const Layout& layout, const SequenceLockRow& row);
RowCheck registerSwapPuzzle(platform::SymbolLibrary& lib, const Layout& layout, const SwapPuzzleRow& row);
RowCheck registerRotationPuzzle(platform::SymbolLibrary& lib, const Layout& layout,
                                const RotationPuzzleRow& row);
RowCheck registerRotationStep(platform::SymbolLibrary& lib, const Layout& layout, const RotationStepRow& row);

}  // namespace framework::patterns
