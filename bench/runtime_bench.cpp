// Frame tick with a populated view and the cost of showing a view afresh.
#include <benchmark/benchmark.h>

#include "platform/runtime.hpp"
#include "platform/services.hpp"
#include "platform/sound.hpp"
#include "platform/store.hpp"

namespace {

using namespace platform;

struct World {
    VirtualClock clock;
    Sound sound;
    StoreManager stores{""};
    Services services;
    Runtime rt{clock, sound, stores, services};
    SymbolLibrary lib{rt};
    Clip* game = nullptr;

    World() {
        lib.define("leaf", 10).label(5, "end");
        Symbol& item = lib.define("item", 3);
        item.place("pic", "leaf", {0, 0, 20, 20});
        item.script(1, [](Clip& c) { c.on(EventType::Click, "k", [](Event&) {}); });
        Symbol& g = lib.define("game", 2);
        g.label(1, "a").label(2, "b");
        // 60 clips per view: 30 items, each with one child.
        for (int f = 1; f <= 2; ++f)
            for (int i = 0; i < 30; ++i)
                g.place("c" + std::to_string(i), "item", {double(i * 20 % 800), double(i * 7 % 480), 20, 20},
                        f, f);
        game = rt.root().addChild(lib.create("game", "gameMc"));
        // A few clips play, as in a view with running animations.
        for (int i = 0; i < 5; ++i) game->child("c" + std::to_string(i))->child("pic")->play();
    }
};

void BM_FrameTick(benchmark::State& state) {
    World w;
    for (auto _ : state) w.rt.advanceFrames(1);
}
BENCHMARK(BM_FrameTick);

void BM_ShowView(benchmark::State& state) {
    World w;
    int f = 1;
    for (auto _ : state) {
        f = 3 - f;
        w.game->gotoAndStop(f);
    }
}
BENCHMARK(BM_ShowView);

}  // namespace

BENCHMARK_MAIN();
