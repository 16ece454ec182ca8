// One turn's store commit against a bare write+fsync of 4 KiB on the same disk.
// Each iteration does one of each, interleaved, so both see the same disk conditions; the
// reported time is the store's, the counters give the bare fsync and the ratio. A store is saved
// as one row holding all its entries; a turn's writes change the stores in memory, and its commit
// writes the row of each changed store in one transaction, so with_writes:1 is the whole turn and
// with_writes:0 its commit alone.
// Files go to a temporary directory under $TMPDIR, or else next to this program (the build tree).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/store.hpp"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

const fs::path& benchDir() {
    static const fs::path dir = [] {
        fs::path base;
        if (const char* t = std::getenv("TMPDIR"); t && *t)
            base = t;
        else
            base = fs::read_symlink("/proc/self/exe").parent_path();
        std::string tmpl = (base / "store-bench-XXXXXX").string();
        if (!mkdtemp(tmpl.data())) {
            std::perror("mkdtemp");
            std::exit(1);
        }
        return fs::path(tmpl);
    }();
    return dir;
}

double micros(Clock::duration d) { return std::chrono::duration<double, std::micro>(d).count(); }

// A 4 KiB block rewritten in place and synced: the cheapest durable write the disk offers.
class BareFsync {
public:
    BareFsync() : fd_(open((benchDir() / "fsync.bin").c_str(), O_RDWR | O_CREAT | O_TRUNC, 0600)) {}
    ~BareFsync() {
        if (fd_ >= 0) close(fd_);
    }
    bool ok() const { return fd_ >= 0; }
    bool run() {
        std::fill(std::begin(block_), std::end(block_), static_cast<char>(++n_));
        return pwrite(fd_, block_, sizeof block_, 0) == static_cast<ssize_t>(sizeof block_) &&
               fsync(fd_) == 0;
    }

private:
    int fd_;
    char block_[4096] = {};
    int n_ = 0;
};

// 66 slot records, as a game's save compaction writes them.
void writeSlots(platform::Store& save, int32_t turn, bool compaction) {
    if (compaction) save.clear();
    for (int32_t i = 0; i < 66; ++i)
        save.set("slot" + std::to_string(i),
                 platform::List{true, (i + turn) % 2 == 0, turn, "i" + std::to_string(i % 20)});
}

// range(0): the turn is a compaction (clear, then every record again).
// range(1): the timed part includes the turn's 66 writes, not only the commit.
void BM_StoreTurn66(benchmark::State& state) {
    const bool compaction = state.range(0) != 0;
    const bool withWrites = state.range(1) != 0;
    const std::string db = (benchDir() / "stores.db").string();
    for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(db + suffix);
    platform::StoreManager m(db);
    BareFsync bare;
    if (!m.recoveryMessage().empty() || !bare.ok()) {
        state.SkipWithError("cannot set up the files");
        return;
    }
    platform::Store save = m.open("1", "save");
    int32_t turn = 0;
    // A session under way: the log has been through a checkpoint and is rewritten in place.
    for (; turn < 200; ++turn) {
        writeSlots(save, turn, compaction);
        m.commit();
    }
    const uint64_t commitsBefore = m.commits();
    double storeUs = 0, fsyncUs = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        writeSlots(save, turn++, compaction);
        const auto t1 = Clock::now();
        m.commit();
        const auto t2 = Clock::now();
        if (!bare.run()) {
            state.SkipWithError("write or fsync failed");
            break;
        }
        const auto t3 = Clock::now();
        const double us = micros(t2 - (withWrites ? t0 : t1));
        state.SetIterationTime(us / 1e6);
        storeUs += us;
        fsyncUs += micros(t3 - t2);
    }
    if (m.commits() - commitsBefore != static_cast<uint64_t>(state.iterations()))
        state.SkipWithError("not one commit per turn");
    if (fsyncUs > 0) {
        state.counters["fsync_us"] = fsyncUs / static_cast<double>(state.iterations());
        state.counters["ratio"] = storeUs / fsyncUs;
    }
}
BENCHMARK(BM_StoreTurn66)
    ->ArgNames({"compaction", "with_writes"})
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({0, 1})
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

// The same turn on an in-memory database: the CPU work of encoding and SQLite alone, which the
// disk's noise does not hide.
void BM_StoreTurn66InMemory(benchmark::State& state) {
    platform::StoreManager m("");
    platform::Store save = m.open("1", "save");
    int32_t turn = 0;
    for (; turn < 200; ++turn) {
        writeSlots(save, turn, false);
        m.commit();
    }
    for (auto _ : state) {
        writeSlots(save, turn++, false);
        m.commit();
    }
}
BENCHMARK(BM_StoreTurn66InMemory)->Unit(benchmark::kMicrosecond);

void BM_WriteFsync4KiB(benchmark::State& state) {
    BareFsync bare;
    if (!bare.ok()) {
        state.SkipWithError("cannot create the fsync file");
        return;
    }
    for (auto _ : state)
        if (!bare.run()) {
            state.SkipWithError("write or fsync failed");
            break;
        }
}
BENCHMARK(BM_WriteFsync4KiB)->UseRealTime()->Unit(benchmark::kMicrosecond);

// Console output as usual, then one line per ratio.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs) {
            auto it = r.counters.find("ratio");
            if (r.run_type == Run::RT_Iteration && !r.error_occurred && it != r.counters.end())
                lines.push_back(r.benchmark_name() + ": " + std::to_string(it->second.value));
        }
    }
    std::vector<std::string> lines;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    std::printf(
        "\nstore turn / bare 4 KiB write+fsync, same disk, interleaved (target for the turn of 66\n"
        "writes and its commit, compaction:0/with_writes:1: <= 1.5):\n");
    for (const std::string& l : reporter.lines) std::printf("  %s\n", l.c_str());
    std::error_code ec;
    fs::remove_all(benchDir(), ec);
    return 0;
}
