// Where a game uses its items, for the checks that items which read alike in the column work
// alike: a player cannot tell such items apart, so no place or press may want one of them only.
#pragma once

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "framework/tables.hpp"

namespace itemuses {

// The places that take the item (view and hit clip of each drop rule that accepts it) and the
// windows a press on it opens.
inline std::set<std::string> usesOf(const framework::GameTables& t, int item) {
    const std::string tag = "i" + std::to_string(item);
    std::set<std::string> uses;
    for (const auto& d : t.drops)
        if (std::find(d.items.begin(), d.items.end(), tag) != d.items.end())
            uses.insert("drop on " + d.view + "." + (d.hit.empty() ? d.target : d.hit));
    for (const auto& w : t.windows)
        if (std::find(w.tags.begin(), w.tags.end(), tag) != w.tags.end()) uses.insert("opens " + w.label);
    return uses;
}

// Of the items held, those that share a shown name but are used apart, one line per name.
inline std::vector<std::string> alikeButUsedApart(const framework::GameTables& t,
                                                  const std::vector<int>& held) {
    std::map<std::string, std::set<int>> byName;
    for (int item : held)
        if (item > 0) byName[framework::itemName(t, item)].insert(item);
    std::vector<std::string> out;
    for (const auto& [name, items] : byName) {
        if (items.size() < 2) continue;
        const auto first = usesOf(t, *items.begin());
        if (std::all_of(items.begin(), items.end(), [&](int k) { return usesOf(t, k) == first; })) continue;
        std::string e = "\"" + name + "\": items";
        for (int i : items) e += " " + std::to_string(i);
        out.push_back(e + " are held together but used apart");
    }
    return out;
}

}  // namespace itemuses
