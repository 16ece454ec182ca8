/*
 * Turns one script line into a checked Command, or into an error text. parseCommand splits the
 * line into words, looks the command up in a constant table, compares the word count, then has
 * each argument checked against the kind its row names. The row supplies both the rules and the
 * usage message, so a new command of existing kinds needs just an Op and a row. Nothing is kept
 * between lines.
 */
#include "app/script.hpp"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace app {

// Quotes count only where a word starts: a"b c" gives the two words a"b and c", while "ab"cd gives
// ab and cd. On false, words holds what was split before the open quote.
bool splitWords(const std::string& line, std::vector<std::string>& words) {
    words.clear();
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i]))) ++i;
        if (i >= line.size()) break;
        if (line[i] == '#') break;
        if (line[i] == '"') {
            std::string w;
            ++i;
            bool closed = false;
            while (i < line.size()) {
                // The byte after a backslash is taken literally, so \" does not close the word and
                // \n gives the letter n.
                if (line[i] == '\\' && i + 1 < line.size()) {
                    w += line[i + 1];
                    i += 2;
                    continue;
                }
                if (line[i] == '"') {
                    closed = true;
                    ++i;
                    break;
                }
                w += line[i++];
            }
            if (!closed) return false;
            // Pushed even when empty, so "" can stand for an empty argument.
            words.push_back(w);
        } else {
            size_t s = i;
            while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i]))) ++i;
            words.push_back(line.substr(s, i - s));
        }
    }
    return true;
}

bool parseNumber(const std::string& s, double& out) {
    char* end = nullptr;
    // strtod also accepts "inf", "nan" and exponents, and gives infinity on overflow, so the
    // caller must check the range. The output is written even when the result is false.
    out = std::strtod(s.c_str(), &end);
    return !s.empty() && end && *end == '\0';
}

bool parseInt(const std::string& s, long& out) {
    char* end = nullptr;
    // strtol sets errno on overflow but never clears it; an old ERANGE would refuse a good number.
    errno = 0;
    out = std::strtol(s.c_str(), &end, 10);
    return !s.empty() && end && *end == '\0' && errno != ERANGE;
}

namespace {

// What an argument must be.
enum class Arg {
    Word,    // anything: a path, a label, a text
    Real,    // a finite number
    Ms,      // a number of milliseconds, 0 to kMaxWaitMs
    Frames,  // a whole number of frames, 0 to kMaxFrames
    Int,     // a whole number
    Bool,    // true or false
};

// The form of a command: its name, what it does, the words it takes.
struct Form {
    const char* name;  // one word, or two for a kind of a command ("expect view")
    Op op;
    // One kind for each word after the name, in order; the size is the exact count required.
    std::vector<Arg> args;
    const char* usage;  // the message for a line that does not match args
};

using A = Arg;

// Built on first use and never changed, so the row pointers that find returns stay valid.
const std::vector<Form>& table() {
    static const std::vector<Form> t = {
        {"click", Op::Click, {A::Word}, "click needs one PATH"},
        {"press", Op::Press, {A::Word}, "press needs one PATH"},
        {"release", Op::Release, {A::Word}, "release needs one PATH"},
        {"drag", Op::Drag, {A::Word, A::Word}, "drag needs two PATHs"},
        {"wheel", Op::Wheel, {A::Real}, "wheel needs N (notches, up > 0)"},
        {"move", Op::Move, {A::Real, A::Real}, "move needs X Y (finite numbers)"},
        {"wait", Op::Wait, {A::Ms}, "wait needs MS >= 0"},
        {"frames", Op::Frames, {A::Frames}, "frames needs N >= 0"},
        {"expect view", Op::ExpectView, {A::Word}, "expect view LABEL"},
        {"expect frame", Op::ExpectFrame, {A::Word, A::Word}, "expect frame PATH N|LABEL"},
        {"expect visible", Op::ExpectVisible, {A::Word, A::Bool}, "expect visible PATH true|false"},
        {"expect text", Op::ExpectText, {A::Word, A::Word}, "expect text PATH \"TEXT\""},
        {"expect store", Op::ExpectStore, {A::Word, A::Word}, "expect store KEY VALUE"},
        {"expect flag", Op::ExpectFlag, {A::Word, A::Bool}, "expect flag NAME true|false"},
        {"expect slot", Op::ExpectSlot, {A::Int, A::Int}, "expect slot K ITEM"},
        {"expect sound", Op::ExpectSound, {A::Word}, "expect sound NAME"},
        {"state", Op::State, {}, "state takes nothing, or clickables"},
        {"state clickables", Op::StateClickables, {}, "state clickables takes nothing"},
        {"screen", Op::Screen, {}, "screen takes nothing, or debug"},
        {"screen debug", Op::ScreenDebug, {}, "screen debug takes nothing"},
        {"clickables", Op::Clickables, {}, "clickables takes nothing"},
        {"leave", Op::Leave, {}, "leave takes nothing"},
        {"reload", Op::Reload, {}, "reload takes nothing"},
        {"continue", Op::Continue, {}, "continue takes nothing"},
        {"idle", Op::Idle, {}, "idle takes nothing"},
        {"background", Op::Background, {}, "background takes nothing"},
        {"quit", Op::Quit, {}, "quit takes nothing"},
    };
    return t;
}

const Form* find(const std::string& name) {
    for (const Form& s : table())
        if (name == s.name) return &s;
    return nullptr;
}

// Whether some command is written as `word KIND` ("expect").
bool hasKinds(const std::string& word) {
    // The added space makes the match a whole first word: "exp" does not match "expect view".
    // "state" matches too, but parseCommand asks only about words that are not commands
    // themselves.
    for (const Form& s : table())
        if (std::string(s.name).rfind(word + " ", 0) == 0) return true;
    return false;
}

// The argument checked against its kind; empty, or why it is refused.
std::string check(const Form& s, Arg kind, const std::string& word, Command& c) {
    // Word and Bool return early and add no number, so c.numbers can be shorter than c.args.
    double x = 0;
    long n = 0;
    switch (kind) {
        case Arg::Word:
            return {};
        case Arg::Bool:
            return word == "true" || word == "false" ? std::string() : s.usage;
        case Arg::Real:
            if (!parseNumber(word, x) || !std::isfinite(x)) return s.usage;
            break;
        case Arg::Ms:
        case Arg::Frames: {
            // An amount: not negative, within its limit, and a whole number of frames.
            const bool frames = kind == Arg::Frames;
            // Written as !(x >= 0) because NaN fails every comparison; x < 0 would let it through.
            // Infinity is stopped by the limit below.
            if (!parseNumber(word, x) || !(x >= 0)) return s.usage;
            // The limit itself is allowed: 1000000 frames pass, 1000001 do not. The cast to long
            // prints 86400000 without decimals.
            if (x > (frames ? kMaxFrames : kMaxWaitMs))
                return std::string(s.name) + " is at most " +
                       (frames ? std::to_string(kMaxFrames)
                               : std::to_string(long(kMaxWaitMs)) + " MS (a day)");
            // Tested after the limit, so 1.5 gets the usage message but 2000000.5 the limit
            // message. "1e3" is refused here, as parseInt takes digits only.
            if (frames && !parseInt(word, n)) return s.usage;
            break;
        }
        case Arg::Int:
            if (!parseInt(word, n)) return s.usage;
            x = static_cast<double>(n);
            break;
    }
    c.numbers.push_back(x);
    return {};
}

}  // namespace

std::optional<Command> parseCommand(const std::string& line, std::string& error) {
    error.clear();
    std::vector<std::string> w;
    if (!splitWords(line, w)) {
        error = "unclosed quote";
        return std::nullopt;
    }
    // The error is still empty here, which tells a blank or comment line from a bad one.
    if (w.empty()) return std::nullopt;
    // A command of two words ("state clickables") before one of one ("state").
    const Form* s = w.size() >= 2 ? find(w[0] + " " + w[1]) : nullptr;
    // How many words the name used up. "state foo" finds no two-word row, falls back to "state"
    // with foo as an argument, and fails the count below with the usage of "state".
    const size_t named = s ? 2 : 1;
    if (!s) s = find(w[0]);
    if (!s) {
        // "expect" alone gives "expect needs a kind", "expect colour" gives "unknown expect kind
        // colour".
        if (!hasKinds(w[0]))
            error = "unknown command " + w[0];
        else
            error = w.size() < 2 ? w[0] + " needs a kind" : "unknown " + w[0] + " kind " + w[1];
        return std::nullopt;
    }
    Command c{s->op, s->name, {w.begin() + named, w.end()}, {}};
    // Must come before the loop, which indexes both lists with the same i.
    if (c.args.size() != s->args.size()) {
        error = s->usage;
        return std::nullopt;
    }
    for (size_t i = 0; i < c.args.size(); ++i) {
        // Stops at the first refused argument. "wait 250" ends with args {"250"} and numbers
        // {250}; "expect visible door true" leaves numbers empty.
        error = check(*s, s->args[i], c.args[i], c);
        if (!error.empty()) return std::nullopt;
    }
    return c;
}

}  // namespace app
