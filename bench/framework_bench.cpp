// Framework costs: a view change, a release against a drop table with its compaction,
// and one play-timer tick with its store write.
#include <benchmark/benchmark.h>

#include "tests/framework/fixture.hpp"

using namespace fixture;

namespace {

// The fixture game with 40 more clips on two views and 30 more drop rules tested first.
GameTables busy() {
    GameTables s = tables();
    for (int i = 0; i < 40; ++i)
        s.layout.push_back(
            {"c" + std::to_string(i), "t.target", {double(i) * 5, 50, 4, 4}, {"zoom1", "main1"}, false});
    DropRule none = s.drops[0];
    none.view = "main1";
    none.items = {"i5"};
    for (int i = 0; i < 30; ++i) s.drops.insert(s.drops.begin(), none);
    return s;
}

void BM_ViewChange(benchmark::State& st) {
    World w;
    w.load(busy());
    w.newGame();
    bool zoom = false;
    for (auto _ : st) {
        w.g().showView(zoom ? "zoom1" : "main1");
        zoom = !zoom;
    }
}
BENCHMARK(BM_ViewChange);

// A key dropped on its target in slot 1 of 30: the rule fires, 29 items move up, 66 records.
void BM_ReleaseWithCompaction(benchmark::State& st) {
    World w;
    w.load(busy());
    w.newGame();
    w.click("zoom1");
    Clip* target = w.at("A");
    const auto to = World::centre(*target);
    for (auto _ : st) {
        st.PauseTiming();
        for (int k = 1; k <= kSlots; ++k) w.g().setPlaced(k, false);
        w.g().OncompleteFunction(1, 1, nullptr, "");
        for (int k = 2; k <= 30; ++k) w.g().OncompleteFunction(k, k % 4 + 2, nullptr, "");
        w.rt.advance(200);
        w.data().setFlag("door_Hit", false);
        target->gotoAndStop(1);
        const auto from = World::centre(*w.g().slot(1));
        w.rt.pointerDown(from.x, from.y);
        st.ResumeTiming();
        w.rt.pointerUp(to.x, to.y);
    }
}
BENCHMARK(BM_ReleaseWithCompaction);

void BM_TimerTick(benchmark::State& st) {
    World w;
    w.load(busy());
    w.newGame();
    for (auto _ : st) {
        w.g().timerfun();
        w.rt.endTurn();
    }
}
BENCHMARK(BM_TimerTick);

}  // namespace

BENCHMARK_MAIN();
