// The walkthrough script language of the headless player: one command a line, each line checked
// against the table of commands before anything runs.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace app {

// Splits a command line into words; "quoted text" is one word (a backslash takes the next byte as
// it is), '#' outside quotes starts a comment. False on an unclosed quote.
bool splitWords(const std::string& line, std::vector<std::string>& words);

// A whole word as a number: any real (strtod), or a decimal integer that fits a long.
bool parseNumber(const std::string& s, double& out);
bool parseInt(const std::string& s, long& out);

// What a script line can ask for.
enum class Op {
    Click,
    Press,
    Release,
    Drag,
    Wheel,
    Move,
    Wait,
    Frames,
    ExpectView,
    ExpectFrame,
    ExpectVisible,
    ExpectText,
    ExpectStore,
    ExpectFlag,
    ExpectSlot,
    ExpectSound,
    State,
    StateClickables,
    Screen,
    ScreenDebug,
    Clickables,
    Leave,
    Reload,
    Continue,
    Idle,
    Background,
    Quit,
    Count  // not a command: how many there are
};

// The limits of script amounts: a day of game time, a million frames.
constexpr double kMaxWaitMs = 24.0 * 3600 * 1000;
constexpr long kMaxFrames = 1000000;

// A line that passed the table: its command, the words after the command's name, and the
// numeric ones among them as numbers (finite, within their command's limits), in order.
struct Command {
    Op op = Op::Count;
    std::string name;  // as the table writes it, e.g. "expect view"
    std::vector<std::string> args;
    std::vector<double> numbers;
};

// The command of one line. Nullopt for a blank or comment line (error empty) and for a bad line
// (error says why: an unknown command, the command's usage, or a number out of its range).
std::optional<Command> parseCommand(const std::string& line, std::string& error);

}  // namespace app
