#include <dlfcn.h>
#include <gtest/gtest.h>

#include "fixture.hpp"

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
        w.rt.purgeDead();
        w.rt.advance(2000);  // nothing of the removed module fires
        dlclose(h);
    }
}

}  // namespace
