/*
 * Loads the fixture module library through its two exported symbols and plays its roots on a
 * runtime, to check that state belongs to a root and not to the loaded library. One test opens and
 * closes the library itself for two rounds; the other makes several roots from a single create
 * function. The teardown order matters throughout: the root leaves the stage, the last reference
 * goes, dead clips are purged, and in the first test only then is the library closed.
 */
#include <dlfcn.h>
#include <gtest/gtest.h>

#include "fixture.hpp"
#include "platform/modules.hpp"

namespace {

// The module library opened twice in one run: each load starts from its own record.
TEST(Module, EntryPointsOpenAGameThatCanBeLoadedAgain) {
    fixture::World w;
    for (int round = 0; round < 2; ++round) {
        void* h = dlopen(FRAMEWORK_FIXTURE_MODULE, RTLD_NOW | RTLD_LOCAL);
        ASSERT_TRUE(h) << dlerror();
        auto abi = reinterpret_cast<VandrelModuleAbiFn>(dlsym(h, VANDREL_MODULE_ABI_SYMBOL));
        auto create = reinterpret_cast<VandrelModuleCreateFn>(dlsym(h, VANDREL_MODULE_CREATE_SYMBOL));
        ASSERT_TRUE(abi && create);
        EXPECT_EQ(abi(), framework::kModuleAbi);
        {
            std::shared_ptr<framework::ModuleRoot> root(create(&w.rt));
            ASSERT_TRUE(root);
            w.rt.root().addChild(root);
            EXPECT_EQ(root->catalogueNumber(), 5);
            EXPECT_EQ(root->viewLabel(), "start");
            EXPECT_EQ(root->saveStoreName(), "abcd");
            auto flags = root->flags();
            ASSERT_FALSE(flags.empty());
            EXPECT_EQ(flags[0].first, "langvar");
            // Round 0 moves the root to "inst" and leaves by "backbtn". Round 1 skips this: its
            // check for "start" above is what shows that the first round left nothing behind.
            if (round == 0) {
                auto p = fixture::World::centre(*root->gameClip()->find("playbtn"));
                w.rt.pointerDown(p.x, p.y);
                w.rt.pointerUp(p.x, p.y);
                EXPECT_EQ(root->viewLabel(), "inst");
                root->gameClip()->find("backbtn");
                auto b = fixture::World::centre(*root->gameClip()->find("backbtn"));
                w.rt.pointerDown(b.x, b.y);
                w.rt.pointerUp(b.x, b.y);
            }
            w.rt.root().removeChild(root.get());
        }
        // The root's last reference went at the brace above. Purging and running the clock come
        // before dlclose, because code of the module may still be needed until both are done.
        w.rt.purgeDead();
        w.rt.advance(2000);  // nothing of the removed module fires
        dlclose(h);
    }
}

// Roots of one loaded module share its tables and framework symbols, never their state.
TEST(Module, RootsOfOneLoadedFileKeepTheirOwnState) {
    fixture::World w;
    const platform::ModuleEntry entry{VANDREL_MODULE_ABI_SYMBOL, VANDREL_MODULE_CREATE_SYMBOL,
                                      framework::kModuleAbi};
    std::string err;
    auto file = platform::ModuleFile::open(FRAMEWORK_FIXTURE_MODULE, entry, err);
    ASSERT_TRUE(file) << err;
    auto again = platform::ModuleFile::open(FRAMEWORK_FIXTURE_MODULE, entry, err);
    ASSERT_TRUE(again) << err;
    // Equal addresses show that both opens refer to one loaded copy, so the roots made below share
    // whatever that copy holds.
    ASSERT_EQ(again->create(), file->create());
    auto create = reinterpret_cast<VandrelModuleCreateFn>(file->create());
    std::shared_ptr<framework::ModuleRoot> a(create(&w.rt)), b(create(&w.rt));
    ASSERT_TRUE(a && b);
    auto press = [&w](framework::ModuleRoot& r, const char* name) {
        auto p = fixture::World::centre(*r.gameClip()->find(name));
        w.rt.pointerDown(p.x, p.y);
        w.rt.pointerUp(p.x, p.y);
    };
    w.rt.root().addChild(a);
    press(*a, "playbtn");
    EXPECT_EQ(a->viewLabel(), "inst");
    EXPECT_EQ(b->viewLabel(), "start");
    press(*a, "backbtn");
    // Time for what "backbtn" starts to run out, so the label has moved on from "inst".
    w.rt.advance(2000);
    EXPECT_NE(a->viewLabel(), "inst");
    // The first goes; the second plays on its own, its game symbols made on first need.
    w.rt.root().removeChild(a.get());
    a.reset();
    w.rt.purgeDead();
    w.rt.root().addChild(b);
    EXPECT_EQ(b->viewLabel(), "start");
    press(*b, "playbtn");
    EXPECT_EQ(b->viewLabel(), "inst");
    press(*b, "backbtn");
    w.rt.advance(2000);
    EXPECT_NE(b->viewLabel(), "inst");
    w.rt.root().removeChild(b.get());
    b.reset();
    w.rt.purgeDead();
    // A root made after both went starts from the beginning.
    std::shared_ptr<framework::ModuleRoot> c(create(&w.rt));
    w.rt.root().addChild(c);
    EXPECT_EQ(c->viewLabel(), "start");
    w.rt.root().removeChild(c.get());
}

}  // namespace
