// Reading room.json text. A hostile file may hold one object with very many keys; the room menu
// parses every room each time it opens, so the time must grow linearly with the keys, also for
// keys chosen to collide in a hash index whose hash anyone can compute.
#include "core/json/JsonConverter.h"
#include "core/json/JsonTextParser.h"
#include "tests/fakes/CoreJsonSerializer.h"

#include <benchmark/benchmark.h>

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace
{

using namespace qv::orvela::core;

// One object of `keys` distinct keys, as a hand-made hostile room file would hold: about 11
// bytes a key, so 80,000 keys make some 870 kB.
std::string objectOfKeys(int keys)
{
    std::string text = "{";
    for (int i = 0; i < keys; ++i)
        text += (i == 0 ? "\"k" : ", \"k") + std::to_string(i) + "\": 1";
    return text + "}";
}

// One object of `keys` keys that all start in the first 1024 of the slots that an index of
// that many keys has, under std::hash<std::string_view>: the standard library fixes its seed, so
// such keys are found offline by trying names, as the author of a hostile file would. They made
// the index quadratic while it hashed with std::hash. About 15 bytes a key.
std::string objectOfCraftedKeys(int keys)
{
    std::size_t slots = 64;
    while (slots < 2 * static_cast<std::size_t>(keys))
        slots *= 2;
    std::string text = "{";
    int found = 0;
    for (long long i = 0; found < keys; ++i)
    {
        const std::string key = "k" + std::to_string(i);
        if ((std::hash<std::string_view>{}(key) & (slots - 1)) >= 1024)
            continue;
        text += (found++ == 0 ? "\"" : ", \"") + key + "\": 1";
    }
    return text + "}";
}

// The same number of values in arrays of a thousand: no keys to keep apart. The baseline.
std::string arraysOfValues(int values)
{
    std::string text = "[[";
    for (int i = 0; i < values; ++i)
        text += (i == 0 ? "\"k" : (i % 1000 == 0 ? "], [\"k" : ", \"k")) + std::to_string(i) + "\"";
    return text + "]]";
}

// Parses the text made for the benchmark's argument, over and over.
void parse(benchmark::State& state, std::string (*make)(int))
{
    const std::string text = make(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(parseJsonText(text));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

void BM_ParseObjectOfKeys(benchmark::State& state)
{
    parse(state, objectOfKeys);
}
BENCHMARK(BM_ParseObjectOfKeys)->Arg(1000)->Arg(10000)->Arg(80000)->Unit(benchmark::kMillisecond);

void BM_ParseObjectOfCraftedKeys(benchmark::State& state)
{
    parse(state, objectOfCraftedKeys);
}
BENCHMARK(BM_ParseObjectOfCraftedKeys)->Arg(10000)->Arg(40000)->Arg(80000)->Unit(benchmark::kMillisecond);

void BM_Baseline_ParseArraysOfValues(benchmark::State& state)
{
    parse(state, arraysOfValues);
}
BENCHMARK(BM_Baseline_ParseArraysOfValues)->Arg(1000)->Arg(10000)->Arg(80000)->Unit(benchmark::kMillisecond);

// The whole room read (text to RoomData) of a room file whose root holds the 80,000 keys.
void BM_ReadRoomFileOfKeys(benchmark::State& state)
{
    const std::string text = objectOfKeys(static_cast<int>(state.range(0)));
    JsonConverter converter(std::make_unique<qv::orvela::test::CoreJsonSerializer>());
    for (auto _ : state)
        benchmark::DoNotOptimize(converter.fromJson(text));
}
BENCHMARK(BM_ReadRoomFileOfKeys)->Arg(80000)->Unit(benchmark::kMillisecond);

} // namespace
