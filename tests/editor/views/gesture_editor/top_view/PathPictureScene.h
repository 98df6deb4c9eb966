#pragma once

// A gesture with a curved path and a sound, shown in a top view of the gesture editor's size and
// an elevation view lined up with it, wired to the real presenters: the scene the pictures for a
// person to look over are taken of. Set ORVELA_SCREENSHOT_DIR to keep them as PNG files.
#include "core/factory/IPresenter.h"
#include "core/model/AudioClip.h"
#include "core/model/RoomModel.h"
#include "editor/shell/OrvelaLookAndFeel.h"
#include "editor/views/gesture_editor/elevation/ElevationComponent.h"
#include "editor/views/gesture_editor/elevation/ElevationFrameAdapter.h"
#include "editor/views/gesture_editor/elevation/ElevationPlayheadAdapter.h"
#include "editor/views/gesture_editor/elevation/ElevationPlayheadColorAdapter.h"
#include "editor/views/gesture_editor/elevation/ElevationViewAdapter.h"
#include "editor/views/gesture_editor/top_view/PlayheadColorAdapter.h"
#include "editor/views/gesture_editor/top_view/TrajectoryComponent.h"
#include "editor/views/gesture_editor/top_view/TrajectoryFrameAdapter.h"
#include "editor/views/gesture_editor/top_view/TrajectoryViewAdapter.h"
#include "editor/views/gesture_editor/top_view/TrajectoryWaveformAdapter.h"
#include "logic/factory/Factory.h"
#include "tests/fakes/CoreJsonSerializer.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace qv::test
{
class PathPictureScene
{
public:
    PathPictureScene()
    {
        room.getWidth().set(6.0f);
        room.getDepth().set(8.0f);
        room.getHeight().set(3.0f);
        room.addGesture("Helicopter", 62);
        auto& gesture = room.getGesture(0);
        gesture.setDryClip(std::make_shared<const orvela::core::AudioClip>(
            std::vector<std::vector<float>>{decayingBursts()}, 48000.0));
        gesture.getTrajectory().set(curvedPath());

        orvela::core::Factory factory;
        topView = std::make_unique<orvela::TrajectoryComponent>(factory);
        topView->setLookAndFeel(&lookAndFeel);
        topView->setBounds(0, 0, 371, 571);
        elevation = std::make_unique<orvela::ElevationComponent>();
        elevation->setBounds(0, 0, 371, 140);
        topView->onFrameChanged = [this] { elevation->setFrameWidth(topView->getFrameWidth()); };

        presenters.push_back(factory.createGestureTrajectoryPresenter(
            std::make_unique<orvela::TrajectoryViewAdapter>(*topView), gesture.getTrajectory(), gesture.getMotion(),
            gesture.getStereoWidth()));
        presenters.push_back(factory.createGestureTrajectoryWaveformPresenter(
            std::make_unique<orvela::TrajectoryWaveformAdapter>(*topView), gesture));
        presenters.push_back(factory.createTrajectoryFramePresenter(
            std::make_unique<orvela::TrajectoryFrameAdapter>(*topView), room.getWidth(), room.getDepth()));
        presenters.push_back(factory.createGestureColorPresenter(
            std::make_unique<orvela::PlayheadColorAdapter>(*topView), gesture.getColour(), gesture.getKey()));
        presenters.push_back(factory.createElevationFramePresenter(
            std::make_unique<orvela::ElevationFrameAdapter>(*elevation), room.getHeight()));
        presenters.push_back(factory.createGestureTrajectoryPresenter(
            std::make_unique<orvela::ElevationViewAdapter>(*elevation), gesture.getTrajectory(), gesture.getMotion(),
            gesture.getStereoWidth()));
        presenters.push_back(
            factory.createGestureColorPresenter(std::make_unique<orvela::ElevationPlayheadColorAdapter>(*elevation),
                                                gesture.getColour(), gesture.getKey()));
    }

    ~PathPictureScene()
    {
        presenters.clear();
        topView->setLookAndFeel(nullptr);
    }

    /** Writes the picture as name in ORVELA_SCREENSHOT_DIR, when that is set; false on a failed write. */
    static bool keep(const juce::Image& picture, const std::string& name)
    {
        const char* folder = std::getenv("ORVELA_SCREENSHOT_DIR");
        if (folder == nullptr)
            return true;
        const auto file = juce::File(folder).getChildFile(name);
        file.getParentDirectory().createDirectory();
        file.deleteFile();
        juce::FileOutputStream out(file);
        return out.openedOk() && juce::PNGImageFormat().writeImageToStream(picture, out);
    }

    orvela::OrvelaLookAndFeel lookAndFeel;
    orvela::core::RoomModel room{std::make_unique<orvela::test::CoreJsonSerializer>()};
    std::unique_ptr<orvela::TrajectoryComponent> topView;
    std::unique_ptr<orvela::ElevationComponent> elevation;
    std::vector<std::unique_ptr<orvela::core::IPresenter>> presenters;

private:
    /** Six seconds of tone bursts that die away, each a little quieter than the one before. */
    static std::vector<float> decayingBursts()
    {
        constexpr int frames = 6 * 48000;
        std::vector<float> samples(frames);
        for (int i = 0; i < frames; ++i)
        {
            const double t = i / 48000.0;
            const double level = 0.9 * std::exp(-2.5 * std::fmod(t, 1.0)) * (1.0 - 0.1 * std::floor(t));
            samples[static_cast<std::size_t>(i)] = static_cast<float>(level * std::sin(2.0 * M_PI * 180.0 * t));
        }
        return samples;
    }

    /** A path that starts front left, sweeps round behind the listener and ends front right,
        rising and falling on the way; one handle placed by hand. */
    static std::vector<orvela::core::TrajectoryNode> curvedPath()
    {
        const float points[][3] = {{-0.7f, -0.4f, -0.7f}, {-0.8f, 0.1f, 0.1f},   {-0.3f, 0.6f, 0.7f},
                                   {0.35f, 0.3f, 0.65f},  {0.75f, -0.2f, 0.05f}, {0.5f, 0.2f, -0.6f}};
        std::vector<orvela::core::TrajectoryNode> nodes;
        for (const auto& p : points)
            nodes.push_back({{p[0], p[1], p[2]}, {p[0], 0.0f, p[2]}, {p[0], 0.0f, p[2]}, false, false});
        // Smooth handles: each a third of the way along the line between the neighbours.
        for (std::size_t i = 0; i < nodes.size(); ++i)
        {
            const auto& prev = nodes[i == 0 ? 0 : i - 1].position;
            const auto& next = nodes[i + 1 == nodes.size() ? i : i + 1].position;
            const float dx = (next.x - prev.x) / 6.0f, dz = (next.z - prev.z) / 6.0f;
            const auto& p = nodes[i].position;
            nodes[i].handleIn = {p.x - dx, 0.0f, p.z - dz};
            nodes[i].handleOut = {p.x + dx, 0.0f, p.z + dz};
            nodes[i].handleInCustomised = nodes[i].handleOutCustomised = true;
        }
        return nodes;
    }
};
} // namespace qv::test
