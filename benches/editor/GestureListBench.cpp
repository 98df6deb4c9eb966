// The gesture list: painting it with 128 cards (at the edit view's size, and tall enough to show
// every card), beside the empty list's frame as the baseline. The sound import a dropped file
// starts is measured in ImportBench.cpp.
// Run under a display (xvfb-run -a) and on one core (taskset -c 2).
#include "benches/editor/BenchFramework.h"
#include "core/model/RoomModel.h"
#include "core/model/TrajectoryNode.h"
#include "core/rendering/GestureRenderStates.h"
#include "core/values/Value.h"
#include "editor/panels/gesture_list/GestureComponent.h"
#include "editor/shell/overlays/ConfirmationComponent.h"
#include "logic/factory/Factory.h"
#include "platform/JsonSerializerAdapter.h"

#include <benchmark/benchmark.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace
{
namespace core = qv::orvela::core;

constexpr int listWidth = 284; // the list column of the 948 by 571 edit view
constexpr int listHeight = 571;
constexpr int cardHeight = 60;
constexpr int frameHeight = 97; // everything of the panel but the list

// A curved path of four nodes, different for every gesture.
std::vector<core::TrajectoryNode> makePath(int seed)
{
    std::vector<core::TrajectoryNode> nodes;
    for (int i = 0; i < 4; ++i)
    {
        const float angle = 0.4f * static_cast<float>(seed) + 1.6f * static_cast<float>(i);
        const core::Vec3 p{0.8f * std::cos(angle), 0.0f, 0.8f * std::sin(angle)};
        const core::Vec3 in{p.x - 0.2f * std::sin(angle), 0.0f, p.z + 0.2f * std::cos(angle)};
        const core::Vec3 out{p.x + 0.2f * std::sin(angle), 0.0f, p.z - 0.2f * std::cos(angle)};
        nodes.push_back({p, in, out, true, true});
    }
    return nodes;
}

/** A room of 128 gestures on every key with their own paths and a few render marks, and an
    empty room, each shown in a gesture list. No room is open, so nothing reaches the disk. */
class ListFixture
{
public:
    static ListFixture& get()
    {
        static ListFixture fixture;
        return fixture;
    }

    qv::orvela::GestureComponent& full() { return *fullList; }
    qv::orvela::GestureComponent& empty() { return *emptyList; }

private:
    ListFixture()
    {
        for (int key = 0; key < 128; ++key)
        {
            room.addGesture("Gesture " + std::to_string(key + 1), key);
            room.getGesture(static_cast<std::size_t>(key)).getTrajectory().set(makePath(key));
        }
        for (int i = 0; i < 128; i += 3)
            renderStates.setState(&room.getGesture(static_cast<std::size_t>(i)), 1 + i % 4);
        room.getSelectedIndex().set(2);
        fullList = std::make_unique<qv::orvela::GestureComponent>(room, renderStates, roomInUse, notices);
        emptyList = std::make_unique<qv::orvela::GestureComponent>(emptyRoom, renderStates, roomInUse, notices);
    }

    qv::orvela::bench::BenchFramework framework;
    core::RoomModel room{std::make_unique<qv::orvela::JsonSerializerAdapter>()};
    core::RoomModel emptyRoom{std::make_unique<qv::orvela::JsonSerializerAdapter>()};
    core::GestureRenderStates renderStates;
    core::Value<bool> roomInUse{false};
    qv::orvela::ConfirmationComponent notices;
    std::unique_ptr<qv::orvela::GestureComponent> fullList;
    std::unique_ptr<qv::orvela::GestureComponent> emptyList;
};

void paintList(benchmark::State& state, qv::orvela::GestureComponent& list, int height)
{
    list.setSize(listWidth, height);
    juce::Image image(juce::Image::ARGB, listWidth, height, true);
    for (auto _ : state)
    {
        juce::Graphics g(image);
        list.paintEntireComponent(g, false);
        benchmark::ClobberMemory();
    }
    state.counters["cardsShown"] = static_cast<double>(std::max(height - frameHeight, 0) / cardHeight);
}

void BM_PaintGestureList_EmptyFrame(benchmark::State& state)
{
    paintList(state, ListFixture::get().empty(), listHeight);
}
BENCHMARK(BM_PaintGestureList_EmptyFrame)->Unit(benchmark::kMillisecond);

void BM_PaintGestureList_128Cards_EditViewSize(benchmark::State& state)
{
    paintList(state, ListFixture::get().full(), listHeight);
}
BENCHMARK(BM_PaintGestureList_128Cards_EditViewSize)->Unit(benchmark::kMillisecond);

void BM_PaintGestureList_128Cards_AllShown(benchmark::State& state)
{
    paintList(state, ListFixture::get().full(), 128 * cardHeight + frameHeight);
}
BENCHMARK(BM_PaintGestureList_128Cards_AllShown)->Unit(benchmark::kMillisecond);
} // namespace
