// Opening and saving room.json on the message thread: the largest room the editors make, and
// files that hold more than any editor makes. A hostile file must cost about what the largest
// real room costs. Opening is the text to the model (RoomModel::loadJson), saving the model to
// text (RoomModel::toJson); the disk is benches/audio/RoomFileDiskBench.cpp.
#include "core/json/JsonConverter.h"
#include "core/model/RoomModel.h"
#include "tests/fakes/CoreJsonSerializer.h"
#include "tests/support/LargestRoom.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace
{

using namespace qv::orvela::core;

std::unique_ptr<RoomModel> makeModel()
{
    return std::make_unique<RoomModel>(std::make_unique<qv::orvela::test::CoreJsonSerializer>());
}

const std::string& largestRoomText()
{
    static const std::string text = JsonConverter(std::make_unique<qv::orvela::test::CoreJsonSerializer>())
                                        .toJson(qv::orvela::test::makeLargestRoom());
    return text;
}

// One gesture whose path has `nodes` nodes, written without blanks and with short numbers as
// a hand-made file would be: 100,000 nodes make some 10 MB.
std::string oneGestureWithPathNodes(int nodes)
{
    std::string text = "{\"name\":\"R\",\"gestures\":[{\"name\":\"G\",\"midiNote\":60,\"trajectory\":[";
    for (int i = 0; i < nodes; ++i)
        text += std::string(i == 0 ? "" : ",") +
                "{\"position\":{\"x\":0.5,\"y\":0,\"z\":-0.5},\"handleIn\":{\"x\":0.25,\"y\":0,\"z\":-0.5},"
                "\"handleOut\":{\"x\":0.75,\"y\":0,\"z\":-0.5}}";
    return text + "]}]}";
}

// As many small gestures as fit in `bytes`: a room of far more gestures than keys.
std::string manyGesturesIn(std::size_t bytes)
{
    std::string text = "{\"name\":\"R\",\"gestures\":[";
    for (int i = 0; text.size() + 64 < bytes; ++i)
        text += std::string(i == 0 ? "" : ",") + "{\"name\":\"g" + std::to_string(i) +
                "\",\"midiNote\":" + std::to_string(i % 128) + "}";
    return text + "]}";
}

// A text of small values as dense as JSON allows: its tree would be some twenty times its size.
std::string denseValuesIn(std::size_t bytes)
{
    std::string text = "{\"gestures\":[";
    while (text.size() + 3000 < bytes)
    {
        text += "[0";
        for (int i = 0; i < 999; ++i)
            text += ",0";
        text += "],";
    }
    return text + "[]]}";
}

void open(benchmark::State& state, const std::string& text)
{
    auto model = makeModel();
    for (auto _ : state)
        benchmark::DoNotOptimize(model->loadJson(text));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

void BM_OpenRoomAtEveryBound(benchmark::State& state)
{
    open(state, largestRoomText());
}
BENCHMARK(BM_OpenRoomAtEveryBound)->Unit(benchmark::kMillisecond);

void BM_SaveRoomAtEveryBound(benchmark::State& state)
{
    auto model = makeModel();
    model->loadJson(largestRoomText());
    for (auto _ : state)
        benchmark::DoNotOptimize(model->toJson());
}
BENCHMARK(BM_SaveRoomAtEveryBound)->Unit(benchmark::kMillisecond);

void BM_OpenOneGestureWith100000PathNodes(benchmark::State& state)
{
    open(state, oneGestureWithPathNodes(100000));
}
BENCHMARK(BM_OpenOneGestureWith100000PathNodes)->Unit(benchmark::kMillisecond);

void BM_SaveAfterOpeningOneGestureWith100000PathNodes(benchmark::State& state)
{
    auto model = makeModel();
    model->loadJson(oneGestureWithPathNodes(100000));
    for (auto _ : state)
        benchmark::DoNotOptimize(model->toJson());
}
BENCHMARK(BM_SaveAfterOpeningOneGestureWith100000PathNodes)->Unit(benchmark::kMillisecond);

void BM_OpenGesturesFillingTheLargestFile(benchmark::State& state)
{
    open(state, manyGesturesIn(kMaxRoomFileBytes));
}
BENCHMARK(BM_OpenGesturesFillingTheLargestFile)->Unit(benchmark::kMillisecond);

void BM_OpenDenseValuesFillingTheLargestFile(benchmark::State& state)
{
    open(state, denseValuesIn(kMaxRoomFileBytes));
}
BENCHMARK(BM_OpenDenseValuesFillingTheLargestFile)->Unit(benchmark::kMillisecond);

} // namespace
