/*
 * Makes the last commit at exit and, if that fails, reports the lost changes by owner; also wraps
 * message text. The stores are asked for what is unsaved only after the failed commit, and
 * ownerName words each owner. The wrapping needs no store and counts bytes.
 */
#include "app/quitting.hpp"

#include <algorithm>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/settings.hpp"

namespace app {

namespace {

// Whose progress a store owner is: a game's catalogue number, or the launcher.
std::string ownerName(const std::string& owner) {
    if (owner == "launcher") return "the launcher";
    // Nine digits always fit an int, so std::stoi cannot throw; "007" gives game 7.
    const bool number =
        !owner.empty() && owner.size() <= 9 &&
        std::all_of(owner.begin(), owner.end(), [](unsigned char c) { return c >= '0' && c <= '9'; });
    return number ? "game " + std::to_string(std::stoi(owner)) : "\"" + platform::printable(owner) + "\"";
}

}  // namespace

std::string saveOnQuitting(platform::StoreManager& stores) {
    if (!stores.pending() || stores.commitFinal()) return {};
    // Changes by owner, in the order of the stores.
    std::vector<std::pair<std::string, size_t>> owners;
    for (const auto& u : stores.unsavedStores()) {
        // Only neighbours are merged, so an owner's stores must come one after another to give one
        // sum.
        if (owners.empty() || owners.back().first != u.owner) owners.emplace_back(u.owner, 0);
        owners.back().second += u.changes;
    }
    std::string lost;
    for (const auto& [owner, changes] : owners) {
        lost += lost.empty() ? "" : ", ";
        lost += std::to_string(changes) + (changes == 1 ? " change to " : " changes to ") + ownerName(owner);
    }
    const std::string& why = stores.notice();
    return (why.empty() ? "" : why + " ") + "Not saved on quitting: " + lost + ".";
}

std::string brokenIntoLines(const std::string& text, size_t width) {
    // A width of 0 would leave the cutting loop below without progress.
    width = std::max<size_t>(width, 1);
    std::string out;
    size_t line = 0;  // characters on the current line
    auto newLine = [&] {
        out += '\n';
        line = 0;
    };
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '\n') {
            newLine();
            ++i;
            continue;
        }
        if (text[i] == ' ') {
            ++i;
            continue;
        }
        size_t end = text.find_first_of(" \n", i);
        if (end == std::string::npos) end = text.size();
        std::string_view word(text.data() + i, end - i);
        i = end;
        // The 1 is the joining space: at width 10 with 4 used, a word of 5 fits, one of 6 does
        // not.
        if (line > 0 && line + 1 + word.size() <= width) {
            out += ' ';
            ++line;
        } else if (line > 0) {
            newLine();
        }
        while (word.size() > width - line) {
            // Too long for the line: break after its last '/' that fits, else at the width.
            const size_t room = width - line;
            size_t cut = word.substr(0, room).rfind('/');
            // Width 8 cuts "/usr/share/x" after "/usr/". A '/' at position 0 is passed over, as it
            // would stand alone on a line.
            cut = cut == std::string_view::npos || cut == 0 ? room : cut + 1;
            out += word.substr(0, cut);
            word.remove_prefix(cut);
            newLine();
        }
        out += word;
        line += word.size();
    }
    return out;
}

}  // namespace app
