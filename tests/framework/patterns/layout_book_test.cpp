// A game's layout book stands at namespace scope: it builds its layouts at the first lookup, once
// for every copy, and a symbol it lacks gets the empty layout and a trace line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/vocab.hpp"
#include "platform/runtime.hpp"

namespace {

using framework::patterns::Layout;

TEST(LayoutBook, BuildsOnceAtTheFirstLookupAndNamesWhatItLacks) {
    int builds = 0;
    const framework::LayoutBook book(
        [&builds] {
            ++builds;
            return std::vector<Layout>{{"g9.box", 3}, {"g9.lid", 5}};
        },
        "game 9", "g9.missing");
    const framework::LayoutBook copy = book;
    EXPECT_EQ(builds, 0);
    EXPECT_EQ(copy("g9.lid").frames, 5);
    EXPECT_EQ(book("g9.box").frames, 3);
    EXPECT_EQ(builds, 1);

    std::vector<std::string> traced;
    platform::setTraceSink([&traced](const std::string& m) { traced.push_back(m); });
    const Layout& none = book("g9.door");
    platform::setTraceSink({});
    EXPECT_EQ(none.symbol, "g9.missing");
    EXPECT_EQ(none.frames, 1);
    EXPECT_TRUE(none.children.empty());
    EXPECT_EQ(traced, std::vector<std::string>{"game 9: no layout for \"g9.door\""});
    EXPECT_EQ(builds, 1);
}

}  // namespace
