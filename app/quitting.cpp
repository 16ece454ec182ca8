#include "app/quitting.hpp"

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/settings.hpp"

namespace app {

namespace {

// Whose progress a store owner is: a game's catalogue number, or the launcher.
std::string ownerName(const std::string& owner) {
    if (owner == "launcher") return "the launcher";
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

}  // namespace app
