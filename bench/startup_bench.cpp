// Start to first drawn frame as whole processes: `vandrel --screenshot` against the bare SDL2
// program bench/minimal_window, in turn, in the same run. Needs a display: run under xvfb-run.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

// Wall time of one run in milliseconds; negative when it did not start or failed.
double runMs(const std::vector<std::string>& argv) {
    std::vector<char*> args;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_addopen(&fa, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&fa, 2, "/dev/null", O_WRONLY, 0);
    auto t0 = std::chrono::steady_clock::now();
    pid_t pid = 0;
    int rc = posix_spawn(&pid, args[0], &fa, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&fa);
    if (rc != 0) return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? ms : -1;
}

void BM_StartToFirstFrame(benchmark::State& state) {
    if (!std::getenv("DISPLAY")) {
        state.SkipWithError("no display: run under xvfb-run");
        return;
    }
    // The program's settings and saved games go to a scratch folder.
    const std::filesystem::path home = std::filesystem::temp_directory_path() / "vandrel-startup-bench";
    std::filesystem::create_directories(home);
    setenv("HOME", home.c_str(), 1);
    setenv("XDG_CONFIG_HOME", (home / "config").c_str(), 1);
    setenv("XDG_DATA_HOME", (home / "data").c_str(), 1);
    const std::string shot = (home / "shot.png").string();
    double a = 0, b = 0;
    for (auto _ : state) {
        double ta = runMs({VANDREL_PROGRAM, "--screenshot", shot});
        double tb = runMs({MINIMAL_WINDOW});
        if (ta < 0 || tb < 0) {
            state.SkipWithError("a program failed");
            return;
        }
        a += ta;
        b += tb;
    }
    const double n = double(state.iterations());
    state.counters["vandrel_ms"] = a / n;
    state.counters["minimal_ms"] = b / n;
    state.counters["ratio"] = a / b;  // target: at most 1.2
}
BENCHMARK(BM_StartToFirstFrame)->Iterations(20)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
