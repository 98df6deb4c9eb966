#pragma once

#include "core/factory/IPresenter.h"
#include "core/values/IValue.h"
#include "editor/shell/status/TooltipAreaComponent.h"
#include "uicore/sliders/RotarySlider.h"
#include "uicore/widgets/Label.h"
#include "uicore/widgets/LevelIndicator.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <vector>

namespace qv::orvela
{
namespace core
{
class ActivityClock;
class IClock;
class IOutputLevel;
} // namespace core

/** The inspector's MASTER panel, the only one that edits the room rather than the gesture: the
    room's output gain knob (in decibels; it follows changes made elsewhere too) and the left and
    right output peak meters, which rise at once and fall back over about two seconds. The meters'
    clock rests while the output is silent and both meters are empty; a slow watch wakes it.
    Message thread only. */
class MasterComponent : public juce::Component
{
public:
    /** Builds the widgets and presenters; the meters run on a 16 ms clock of their own while
        anything shows, and a shared slow watch looks for output otherwise. The master gain value
        and the output meter must outlive the panel. */
    MasterComponent(core::IValue<float>& masterGain, core::IOutputLevel& outputLevel);
    /** The same panel with its meters on every tick of the given clock (a test's fake clock, say). */
    MasterComponent(core::IValue<float>& masterGain, core::IOutputLevel& outputLevel,
                    std::unique_ptr<core::IClock> meterClock);
    /** The same panel with its meters on meterClock while the output sounds or a meter still
        falls, and watchClock looking for output while they rest. */
    MasterComponent(core::IValue<float>& masterGain, core::IOutputLevel& outputLevel,
                    std::unique_ptr<core::IClock> meterClock, std::unique_ptr<core::IClock> watchClock);
    /** Destroys the presenters (first created first; the meters' clock stops with them) before the widgets. */
    ~MasterComponent() override;

    MasterComponent(const MasterComponent&) = delete;
    MasterComponent& operator=(const MasterComponent&) = delete;

    /** The section title ("masterLabel"). */
    uicore::Label& getTitle() noexcept { return title; }
    /** The master gain knob ("masterGainKnob"). */
    uicore::RotarySlider<>& getGainKnob() noexcept { return gainKnob; }
    /** The "L" label. */
    uicore::Label& getLeftLabel() noexcept { return leftLabel; }
    /** The "R" label. */
    uicore::Label& getRightLabel() noexcept { return rightLabel; }
    /** The left output meter ("masterLevelL"). */
    uicore::LevelIndicator& getLeftMeter() noexcept { return leftMeter; }
    /** The right output meter ("masterLevelR"). */
    uicore::LevelIndicator& getRightMeter() noexcept { return rightMeter; }
    /** The tooltip area holding the left meter. */
    TooltipAreaComponent& getLeftMeterArea() noexcept { return leftMeterArea; }
    /** The tooltip area holding the right meter. */
    TooltipAreaComponent& getRightMeterArea() noexcept { return rightMeterArea; }

    /** True while the meters' clock ticks (only when made with a watch clock). */
    bool areMetersAwake() const;

    /** The panel frame over the whole bounds. */
    void paint(juce::Graphics& g) override;
    /** Title on top with the gain knob at its right end; the two meter rows at the bottom. Any
        size works; no child gets a negative size. */
    void resized() override;

private:
    void build(core::IValue<float>& masterGain, core::IOutputLevel& outputLevel,
               std::unique_ptr<core::IClock> meterClock);

    uicore::Label title{"masterLabel", "MASTER"};
    uicore::RotarySlider<> gainKnob{"masterGainKnob", 0, "dB"};
    uicore::Label leftLabel{"masterLevelLabelL", "L"};
    uicore::Label rightLabel{"masterLevelLabelR", "R"};
    uicore::LevelIndicator leftMeter{"masterLevelL", false};
    uicore::LevelIndicator rightMeter{"masterLevelR", false};
    TooltipAreaComponent leftMeterArea{leftMeter, "Peak level of the left output channel."};
    TooltipAreaComponent rightMeterArea{rightMeter, "Peak level of the right output channel."};
    // Before the presenters, which borrow it.
    std::unique_ptr<core::ActivityClock> meterRest;
    std::vector<std::unique_ptr<core::IPresenter>> presenters;
};
} // namespace qv::orvela
