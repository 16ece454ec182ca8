// One drawn frame of a view with 80 placeholder clips and 66 inventory slots, with the software
// renderer and with the renderer the program picks by default. Needs a display: run under xvfb-run.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "platform/runtime.hpp"
#include "platform/sdl/window.hpp"
#include "platform/store.hpp"

using namespace platform;

static std::string numbered(const char* prefix, int i) {
    std::string s = prefix;
    s += std::to_string(i);
    return s;
}

static void BM_WindowFrame(benchmark::State& state) {
    // Third argument 1: the software renderer; 0: the default pick (the user's SDL_RENDER_DRIVER).
    static const char* const given = getenv("SDL_RENDER_DRIVER");
    static const std::string userDriver = given ? given : "";
    if (state.range(2))
        setenv("SDL_RENDER_DRIVER", "software", 1);
    else if (!userDriver.empty())
        setenv("SDL_RENDER_DRIVER", userDriver.c_str(), 1);
    else
        unsetenv("SDL_RENDER_DRIVER");
    VirtualClock clock;
    Sound sound;
    StoreManager stores{""};
    Application app;
    Services services;
    services.app = &app;
    Runtime rt{clock, sound, stores, services};
    SymbolLibrary lib{rt};
    const Role roles[] = {Role::Hotspot, Role::Button, Role::Item, Role::Scene};
    for (int i = 0; i < 4; ++i) lib.define(numbered("c", i), 3).role = roles[i];
    lib.define("slot").role = Role::Slot;
    Symbol& view = lib.define("view");
    for (int i = 0; i < 80; ++i)
        view.place(numbered("clip", i), numbered("c", i % 4),
                   {double(i % 10) * 78 + 5, double(i / 10) * 40 + 5, 70, 34});
    for (int i = 0; i < 66; ++i)
        view.place(numbered("slot", i), "slot", {double(i % 22) * 36 + 4, double(i / 22) * 36 + 340, 34, 34});
    Clip* top = rt.root().addChild(lib.create("view", "view"));
    for (int i = 0; i < 66; ++i) top->child(numbered("slot", i))->text = numbered("item", i);

    sdl::WindowOptions o;
    o.hidden = true;
    sdl::Window w(rt, app, o);
    std::string error;
    if (!w.open(error)) {
        state.SkipWithError(("no display: " + error).c_str());
        return;
    }
    w.resize(int(state.range(0)), int(state.range(1)));
    state.SetLabel(state.range(2) ? "software" : "default renderer");
    w.render();  // text textures are made once
    for (auto _ : state) w.render();
    // Time per frame as a fraction of the 1/24 s frame budget (target: at most 0.1).
    state.counters["budget_fraction"] = benchmark::Counter(
        double(state.iterations()) / kFrameRate, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_WindowFrame)
    ->ArgNames({"w", "h", "software"})
    ->Args({800, 480, 1})
    ->Args({1280, 720, 1})
    ->Args({1920, 1080, 1})
    ->Args({800, 480, 0})
    ->Args({1920, 1080, 0})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

BENCHMARK_MAIN();
