// Opening a local module and showing its title, against dlopen of an empty shared library;
// verifying a 2 MiB remote module.
#include <benchmark/benchmark.h>
#include <dlfcn.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "framework/module.hpp"
#include "platform/modules.hpp"
#include "platform/runtime.hpp"
#include "platform/services.hpp"
#include "platform/signature.hpp"
#include "platform/sound.hpp"
#include "platform/store.hpp"

namespace {

struct Bridge : framework::LauncherBridge {
    void responseFun() override {}
    void rFun() override {}
    void checkRFun() override {}
    void shared_object(int) override {}
    void walkthroughFun(int) override {}
    void MainMenu() override {}
};

// The framework library stays loaded between games, as in a launcher that keeps it resident;
// without this every game load also loads and unloads the framework.
void keepFramework(const benchmark::State& state) {
    static void* resident = nullptr;
    if (state.range(0) && !resident) resident = dlopen(FRAMEWORK_LIBRARY, RTLD_NOW | RTLD_GLOBAL);
}

// Median time of dlopen + dlclose of the empty library, for the ratios; 0 when it is missing.
double emptyDlopenNs() {
    std::vector<double> ns;
    for (int i = 0; i < 201; ++i) {
        auto t0 = std::chrono::steady_clock::now();
        void* h = dlopen(EMPTY_LIBRARY, RTLD_NOW | RTLD_LOCAL);
        if (!h) return 0;
        dlclose(h);
        ns.push_back(std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - t0).count());
    }
    std::nth_element(ns.begin(), ns.begin() + 100, ns.end());
    return ns[100];
}

void BM_DlopenEmptyLibrary(benchmark::State& state) {
    for (auto _ : state) {
        void* h = dlopen(EMPTY_LIBRARY, RTLD_NOW | RTLD_LOCAL);
        if (!h) {
            state.SkipWithError("empty library missing");
            return;
        }
        benchmark::DoNotOptimize(dlsym(h, "vandrel_empty"));
        dlclose(h);
    }
}
BENCHMARK(BM_DlopenEmptyLibrary);

// The library alone, without making its root: separates loading from the module's own start.
void BM_DlopenGameModule(benchmark::State& state) {
    keepFramework(state);
    for (auto _ : state) {
        void* h = dlopen(GAME_MODULE, RTLD_NOW | RTLD_LOCAL);
        if (!h) {
            state.SkipWithError("game module missing");
            return;
        }
        dlclose(h);
    }
}
BENCHMARK(BM_DlopenGameModule)->Arg(0)->Arg(1);

// The module file through the platform's checks (ELF pass, interface note, entry points), no root.
void BM_OpenModuleFile(benchmark::State& state) {
    keepFramework(state);
    const platform::ModuleEntry entry{VANDREL_MODULE_ABI_SYMBOL, VANDREL_MODULE_CREATE_SYMBOL,
                                      framework::kModuleAbi};
    for (auto _ : state) {
        std::string err;
        auto file = platform::ModuleFile::open(GAME_MODULE, entry, err, platform::Residence::Unload);
        if (!file) {
            state.SkipWithError(err.c_str());
            return;
        }
    }
}
BENCHMARK(BM_OpenModuleFile)->Arg(1);

// range(0) 0: every open loads the file afresh and the module builds its tables (the first open
// of a game in a run); 1: the file stays loaded between opens, as the launcher keeps it (every
// later open of that game).
void BM_OpenModuleAndShowTitle(benchmark::State& state) {
    platform::VirtualClock clock;
    platform::Sound sound;
    platform::StoreManager stores("");
    platform::Services services;
    platform::Runtime rt(clock, sound, stores, services);
    Bridge bridge;
    static void* framework = dlopen(FRAMEWORK_LIBRARY, RTLD_NOW | RTLD_GLOBAL);
    benchmark::DoNotOptimize(framework);
    const auto residence = state.range(0) ? platform::Residence::Resident : platform::Residence::Unload;
    const platform::ModuleEntry entry{VANDREL_MODULE_ABI_SYMBOL, VANDREL_MODULE_CREATE_SYMBOL,
                                      framework::kModuleAbi};
    const double emptyNs = emptyDlopenNs();
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        std::string err;
        auto file = platform::ModuleFile::open(GAME_MODULE, entry, err, residence);
        if (!file) {
            state.SkipWithError(err.c_str());
            return;
        }
        auto create = reinterpret_cast<VandrelModuleCreateFn>(file->create());
        std::shared_ptr<framework::ModuleRoot> root(create(&rt));
        rt.root().addChild(root);
        root->getAccess(&bridge, framework::Settings{});
        benchmark::DoNotOptimize(root->viewLabel());
        rt.root().removeChild(root.get());
        rt.purgeDead();
        root.reset();
        file.reset();
    }
    // Open + title over an empty library's dlopen, in the same run (target: at most 3).
    const double ns =
        std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count();
    if (emptyNs > 0 && state.iterations() > 0)
        state.counters["vs_empty_dlopen"] = ns / double(state.iterations()) / emptyNs;
}
BENCHMARK(BM_OpenModuleAndShowTitle)->ArgName("resident")->Arg(0)->Arg(1);

void BM_VerifyRemoteModule2MiB(benchmark::State& state) {
    namespace sig = platform::signature;
    const std::string data(2u << 20, '\x5a');
    const sig::SecretKey key = sig::generateKey();
    const std::string text = sig::sign(key, data, sig::moduleComment(19, 0));
    const sig::PublicKey pub = key.publicKey();
    for (auto _ : state) {
        std::string err;
        auto s = sig::parseSignature(text, err);
        bool ok = s && sig::verify(pub, *s, data, err) && sig::commentNamesModule(s->trustedComment, 19);
        if (!ok) state.SkipWithError(err.c_str());
        benchmark::DoNotOptimize(ok);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(data.size()));
}
BENCHMARK(BM_VerifyRemoteModule2MiB);

}  // namespace

BENCHMARK_MAIN();
