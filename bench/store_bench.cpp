// Latency of one write to the SQLite file store (WAL, synchronous=NORMAL, one commit per write):
// what a game pays each time it saves a value in the middle of a frame. Each write is timed on
// its own; the counters give the median and the 99th percentile in microseconds.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/store/sqlite_store.h"

namespace {

class TempStore {
public:
    TempStore() {
        std::string pattern = (std::filesystem::temp_directory_path() / "zg-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data())) folder_ = pattern;
        std::string error;
        store_ = zg::SqliteStore::open(folder_ + "/progress.db", error);
    }
    ~TempStore() {
        store_.reset();
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
    }
    zg::SqliteStore* get() { return store_.get(); }

private:
    std::string folder_;
    std::unique_ptr<zg::SqliteStore> store_;
};

// max_us is the write that took the log past its checkpoint size and waited for the disk (see
// sqlite_database.h): about one write in a thousand.
template <class Write>
void time_writes(benchmark::State& state, Write write) {
    TempStore store;
    if (!store.get()) {
        state.SkipWithError("cannot open the store");
        return;
    }
    std::vector<double> micros;
    micros.reserve(1 << 16);
    int64_t i = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const bool ok = write(*store.get(), i++);
        const auto end = std::chrono::steady_clock::now();
        if (!ok) {
            state.SkipWithError("a write failed");
            break;
        }
        micros.push_back(std::chrono::duration<double, std::micro>(end - start).count());
    }
    if (micros.empty()) return;
    std::sort(micros.begin(), micros.end());
    state.counters["median_us"] = micros[micros.size() / 2];
    state.counters["p99_us"] = micros[micros.size() * 99 / 100];
    state.counters["max_us"] = micros.back();
}

// The same few keys over and over, as a game's counters are.
void BM_StoreWriteInt(benchmark::State& state) {
    const std::string keys[] = {"coins", "gems", "level", "best_score"};
    time_writes(state, [&](zg::SqliteStore& s, int64_t i) { return s.set_int(keys[i % 4], static_cast<int32_t>(i)); });
}
BENCHMARK(BM_StoreWriteInt)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

void BM_StoreWriteText(benchmark::State& state) {
    const std::string keys[] = {"inventory", "settings", "daily", "quests"};
    std::string text(static_cast<size_t>(state.range(0)), 'a');
    time_writes(state, [&](zg::SqliteStore& s, int64_t i) {
        text[static_cast<size_t>(i) % text.size()] = static_cast<char>('a' + i % 26);
        return s.set_string(keys[i % 4], text);
    });
}
// A short setting and a saved inventory as JSON.
BENCHMARK(BM_StoreWriteText)->Arg(32)->Arg(4096)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

void BM_StoreReadInt(benchmark::State& state) {
    TempStore store;
    store.get()->set_int("coins", 5);
    for (auto _ : state) benchmark::DoNotOptimize(store.get()->find_int("coins"));
}
BENCHMARK(BM_StoreReadInt)->Unit(benchmark::kMicrosecond);

}  // namespace
