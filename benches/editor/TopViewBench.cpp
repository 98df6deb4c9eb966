// Dragging a node of a 64-node path in the gesture editor's top view (371 x 571 px) over a
// ten-minute stereo sound drawn along the path: one mouse event with the repaint it causes, as
// the view does it (the sound's levels summarised once when they arrive), beside the baseline
// that draws the same waveform the literal way, scanning every level of the sound on each
// repaint. The parts (the event alone, the paint alone) and the elevation view's drag with its
// repaint follow. Run under a display: xvfb-run -a.
#include "benches/editor/BenchFramework.h"
#include "core/factory/IPresenter.h"
#include "core/model/AudioClip.h"
#include "core/model/RoomModel.h"
#include "editor/views/gesture_editor/elevation/ElevationComponent.h"
#include "editor/views/gesture_editor/elevation/ElevationViewAdapter.h"
#include "editor/views/gesture_editor/top_view/TrajectoryComponent.h"
#include "editor/views/gesture_editor/top_view/TrajectoryFrameAdapter.h"
#include "editor/views/gesture_editor/top_view/TrajectoryViewAdapter.h"
#include "editor/views/gesture_editor/top_view/TrajectoryWaveformAdapter.h"
#include "editor/views/trajectory_drawing/TrajectoryDrawing.h"
#include "logic/factory/Factory.h"
#include "platform/JsonSerializerAdapter.h"
#include "tests/uicore/MouseTestSupport.h"

#include <benchmark/benchmark.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <cmath>
#include <memory>
#include <vector>

namespace
{
constexpr int sampleRate = 48000;
constexpr int seconds = 600;
constexpr int nodeCount = 64;
constexpr int draggedNode = 32;
constexpr float roomWidth = 6.0f;
constexpr float roomDepth = 8.0f;

/** Ten minutes of two detuned sines under a slow swell. */
std::vector<std::vector<float>> tenMinutesStereo()
{
    const std::size_t frames = static_cast<std::size_t>(sampleRate) * seconds;
    std::vector<std::vector<float>> channels(2, std::vector<float>(frames));
    for (std::size_t i = 0; i < frames; ++i)
    {
        const double t = static_cast<double>(i) / sampleRate;
        const double swell = 0.5 + 0.5 * std::sin(0.05 * t);
        channels[0][i] = static_cast<float>(swell * std::sin(2.0 * M_PI * 220.0 * t));
        channels[1][i] = static_cast<float>(swell * std::sin(2.0 * M_PI * 221.5 * t));
    }
    return channels;
}

/** 64 nodes on a spiral that winds twice round the listener, with automatic handles. */
std::vector<qv::orvela::core::TrajectoryNode> spiral()
{
    qv::orvela::core::Factory factory;
    const auto editor = factory.createTrajectoryEditor();
    std::vector<qv::orvela::core::TrajectoryNode> nodes;
    for (int i = 0; i < nodeCount; ++i)
    {
        const float turn = static_cast<float>(i) / nodeCount;
        const float angle = 4.0f * static_cast<float>(M_PI) * turn;
        const float radius = 0.25f + 0.65f * turn;
        const qv::orvela::core::Vec3 point{radius * std::sin(angle), 0.5f * std::sin(7.0f * angle),
                                           -radius * std::cos(angle)};
        editor->appendNode(nodes, point);
    }
    return nodes;
}

/** A gesture with the ten-minute sound and the spiral in a 6 by 8 m room, shown in a top view
    and an elevation view wired to the real presenters, built once. */
class Fixture
{
public:
    static Fixture& get()
    {
        static Fixture fixture;
        return fixture;
    }

    qv::orvela::TrajectoryComponent& getTopView() { return *topView; }
    qv::orvela::ElevationComponent& getElevation() { return *elevation; }
    const std::vector<float>& getLevels() const { return levels; }

private:
    Fixture()
    {
        room.getWidth().set(roomWidth);
        room.getDepth().set(roomDepth);
        room.addGesture("Ten minutes", 60);
        auto& gesture = room.getGesture(0);
        gesture.setDryClip(
            std::make_shared<const qv::orvela::core::AudioClip>(tenMinutesStereo(), static_cast<double>(sampleRate)));
        gesture.getTrajectory().set(spiral());

        qv::orvela::core::Factory factory;
        topView = std::make_unique<qv::orvela::TrajectoryComponent>(factory);
        topView->setBounds(0, 0, 371, 571);
        elevation = std::make_unique<qv::orvela::ElevationComponent>();
        elevation->setBounds(0, 0, 371, 140);
        presenters.push_back(factory.createGestureTrajectoryPresenter(
            std::make_unique<qv::orvela::TrajectoryViewAdapter>(*topView), gesture.getTrajectory(), gesture.getMotion(),
            gesture.getStereoWidth()));
        presenters.push_back(
            factory.createGestureTrajectoryWaveformPresenter(std::make_unique<LevelsTap>(*topView, levels), gesture));
        presenters.push_back(factory.createTrajectoryFramePresenter(
            std::make_unique<qv::orvela::TrajectoryFrameAdapter>(*topView), room.getWidth(), room.getDepth()));
        presenters.push_back(factory.createGestureTrajectoryPresenter(
            std::make_unique<qv::orvela::ElevationViewAdapter>(*elevation), gesture.getTrajectory(),
            gesture.getMotion(), gesture.getStereoWidth()));
        elevation->setFrameWidth(topView->getFrameWidth());
    }

    /** The view's waveform adapter, keeping a copy of the levels for the baseline. */
    class LevelsTap : public qv::orvela::TrajectoryWaveformAdapter
    {
    public:
        LevelsTap(qv::orvela::TrajectoryComponent& view, std::vector<float>& kept)
            : TrajectoryWaveformAdapter(view),
              copy(kept)
        {
        }
        void setWaveform(const std::vector<float>& levels) override
        {
            copy = levels;
            TrajectoryWaveformAdapter::setWaveform(levels);
        }

    private:
        std::vector<float>& copy;
    };

    qv::orvela::bench::BenchFramework framework;
    qv::orvela::core::RoomModel room{std::make_unique<qv::orvela::JsonSerializerAdapter>()};
    std::vector<float> levels;
    std::unique_ptr<qv::orvela::TrajectoryComponent> topView;
    std::unique_ptr<qv::orvela::ElevationComponent> elevation;
    std::vector<std::unique_ptr<qv::orvela::core::IPresenter>> presenters;
};

/** Where the dragged node goes on event i: round a small circle about where it started. */
juce::Point<float> dragTarget(juce::Point<float> start, int i)
{
    const float angle = 0.37f * static_cast<float>(i);
    return start + juce::Point<float>(std::cos(angle), std::sin(angle)) * 12.0f;
}

/** The room's footprint as the top view draws it: its width as wide as the view reports, its
    depth in the room's proportion, centred. */
juce::Rectangle<float> footprintOf(const qv::orvela::TrajectoryComponent& view)
{
    return view.getFootprintBounds();
}

/** Paints the whole view, children included, into the same image every time, as a window's
    backing image is repainted. */
void repaint(juce::Component& view, juce::Image& image)
{
    juce::Graphics g(image);
    view.paintEntireComponent(g, true);
    benchmark::DoNotOptimize(image.getPixelAt(0, 0));
}

/** Runs the loop over one drag of a node of view: press before; after it, back to where the node
    started and release (which writes the path once), outside the timing, so every run sees the
    same path. eachEvent(point) handles one event. */
template <typename Event>
void dragNode(benchmark::State& state, juce::Component& view, juce::Point<float> node, Event&& eachEvent)
{
    qv::test::MouseDriver mouse(view);
    mouse.press(node.x, node.y);
    int i = 0;
    for (auto _ : state)
        eachEvent(mouse, dragTarget(node, i++));
    mouse.drag(node.x, node.y);
    mouse.release(node.x, node.y);
}

// One mouse-drag event on the top view with the repaint it asks for: the number that must stay
// under 4 ms.
void BM_TopViewNodeDragEventWithRepaint(benchmark::State& state)
{
    auto& view = Fixture::get().getTopView();
    juce::Image image(juce::Image::ARGB, view.getWidth(), view.getHeight(), true);
    const auto node = view.getNodePixelPositions()[draggedNode];
    dragNode(state, view, node,
             [&](qv::test::MouseDriver& mouse, juce::Point<float> p)
             {
                 mouse.drag(p.x, p.y);
                 repaint(view, image);
             });
    state.counters["levels"] = static_cast<double>(Fixture::get().getLevels().size());
}
BENCHMARK(BM_TopViewNodeDragEventWithRepaint)->Unit(benchmark::kMillisecond);

// The same drag with the waveform drawn the literal way on every repaint: each 3 px step of the
// path takes the largest of its share of the levels by scanning them all.
void BM_TopViewNodeDragEventWithRawScanBaseline(benchmark::State& state)
{
    auto& view = Fixture::get().getTopView();
    const auto& levels = Fixture::get().getLevels();
    juce::Image image(juce::Image::ARGB, view.getWidth(), view.getHeight(), true);
    const auto node = view.getNodePixelPositions()[draggedNode];
    view.getWaveformToggle().setToggleState(false, juce::dontSendNotification);
    dragNode(state, view, node,
             [&](qv::test::MouseDriver& mouse, juce::Point<float> p)
             {
                 mouse.drag(p.x, p.y);
                 repaint(view, image);
                 juce::Graphics g(image);
                 const auto frame = footprintOf(view);
                 const auto path = qv::orvela::makeTrajectoryDrawPath(view.getNodes(), frame);
                 const float length = path.getLength({}, 0.6f);
                 const auto steps = static_cast<std::size_t>(length / 3.0f);
                 const float scale = 0.12f * std::min(frame.getWidth(), frame.getHeight());
                 g.setColour(juce::Colour(0xCC3FB0D8));
                 juce::Point<float> previous = path.getPointAlongPath(0.0f, {}, 0.6f);
                 for (std::size_t s = 0; s < steps; ++s)
                 {
                     float peak = 0.0f;
                     for (std::size_t j = s * levels.size() / steps; j < (s + 1) * levels.size() / steps; ++j)
                         peak = std::max(peak, std::abs(levels[j]));
                     const auto here = path.getPointAlongPath(3.0f * static_cast<float>(s), {}, 0.6f);
                     const auto normal = juce::Point<float>(previous.y - here.y, here.x - previous.x);
                     const float n = normal.getDistanceFromOrigin();
                     if (n > 0.0f)
                         g.drawLine({here + normal * (peak * scale / n), here - normal * (peak * scale / n)}, 1.0f);
                     previous = here;
                 }
             });
    view.getWaveformToggle().setToggleState(true, juce::dontSendNotification);
}
BENCHMARK(BM_TopViewNodeDragEventWithRawScanBaseline)->Unit(benchmark::kMillisecond);

// The parts: the event alone (the edit session moves the node, the view asks for a repaint)...
void BM_TopViewNodeDragEventOnly(benchmark::State& state)
{
    auto& view = Fixture::get().getTopView();
    const auto node = view.getNodePixelPositions()[draggedNode];
    dragNode(state, view, node,
             [&](qv::test::MouseDriver& mouse, juce::Point<float> p)
             {
                 mouse.drag(p.x, p.y);
                 benchmark::DoNotOptimize(view.getNodes().data());
             });
}
BENCHMARK(BM_TopViewNodeDragEventOnly)->Unit(benchmark::kMicrosecond);

// ... and the repaint alone, with the waveform toggle on (1) and off (0).
void BM_TopViewRepaint(benchmark::State& state)
{
    auto& view = Fixture::get().getTopView();
    view.getWaveformToggle().setToggleState(state.range(0) != 0, juce::dontSendNotification);
    juce::Image image(juce::Image::ARGB, view.getWidth(), view.getHeight(), true);
    for (auto _ : state)
        repaint(view, image);
    view.getWaveformToggle().setToggleState(true, juce::dontSendNotification);
    const auto path = qv::orvela::makeTrajectoryDrawPath(view.getNodes(), footprintOf(view));
    state.counters["pathPixels"] = path.getLength({}, 0.6f);
}
BENCHMARK(BM_TopViewRepaint)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

// A drag event on the elevation view of the same path (371 x 140 px) with its repaint.
void BM_ElevationNodeDragEventWithRepaint(benchmark::State& state)
{
    auto& view = Fixture::get().getElevation();
    juce::Image image(juce::Image::ARGB, view.getWidth(), view.getHeight(), true);
    const auto node = view.getNodePixelPositions()[draggedNode];
    dragNode(state, view, node,
             [&](qv::test::MouseDriver& mouse, juce::Point<float> p)
             {
                 mouse.drag(p.x, p.y);
                 repaint(view, image);
             });
}
BENCHMARK(BM_ElevationNodeDragEventWithRepaint)->Unit(benchmark::kMillisecond);
} // namespace
