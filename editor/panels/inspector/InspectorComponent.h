#pragma once

#include "core/factory/IPresenter.h"
#include "core/values/IValue.h"
#include "editor/panels/inspector/MasterComponent.h"
#include "editor/panels/inspector/MixComponent.h"
#include "editor/panels/inspector/RenderComponent.h"
#include "editor/panels/inspector/SourceComponent.h"
#include "editor/panels/inspector/StatsComponent.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace qv::orvela
{
namespace core
{
class Gesture;
class IOutputLevel;
class IRenderQueueReadout;
class IShowable;
class RoomModel;
} // namespace core

/** The edit view's right-hand column: the selected gesture in five panels stacked top to bottom,
    STATS, SOURCE, RENDER, MIX and MASTER. The edit view builds a new column for every newly
    selected gesture and destroys it when the selection moves on, so every presenter inside is
    bound to one gesture once and never re-targeted; editing the gesture never rebuilds it.
    The column paints nothing itself: the 8-pixel gaps between the panels show what lies behind.
    Message thread only. */
class InspectorComponent : public juce::Component
{
public:
    /** Builds the five panels, adds them visible and creates the render panel's presenters.
        All arguments outlive the column: the gesture, the room, its identifier value, the render
        queue's running-job progress (0..1) and readout, and the engine's output meter are the
        processor's; the trim editor is the editor window's. */
    InspectorComponent(core::Gesture& gesture, core::RoomModel& room, core::IValue<std::optional<std::string>>& roomId,
                       core::IShowable& trimEditor, core::IValue<float>& jobProgress,
                       core::IRenderQueueReadout& renderQueue, core::IOutputLevel& outputLevel);
    /** Destroys the render panel's presenters (first created first), then the panels from the
        bottom up. */
    ~InspectorComponent() override;

    InspectorComponent(const InspectorComponent&) = delete;
    InspectorComponent& operator=(const InspectorComponent&) = delete;

    /** The STATS panel. */
    StatsComponent& getStats() noexcept { return stats; }
    /** The SOURCE panel. */
    SourceComponent& getSource() noexcept { return source; }
    /** The RENDER panel. */
    RenderComponent& getRender() noexcept { return render; }
    /** The MIX panel. */
    MixComponent& getMix() noexcept { return mix; }
    /** The MASTER panel. */
    MasterComponent& getMaster() noexcept { return master; }

    /** The first four panels share the height less four 8-pixel gaps by fixed weights; MASTER
        takes the rest. Meant for heights of 32 and more; no panel gets a negative size. */
    void resized() override;

private:
    StatsComponent stats;
    SourceComponent source;
    RenderComponent render;
    MixComponent mix;
    MasterComponent master;
    std::vector<std::unique_ptr<core::IPresenter>> presenters;
};
} // namespace qv::orvela
