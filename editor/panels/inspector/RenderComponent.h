#pragma once

#include "core/views/widgets/IButton.h"
#include "core/views/widgets/IKnob.h"
#include "core/views/widgets/ILabel.h"
#include "core/views/widgets/IProgressBar.h"
#include "editor/shell/status/TooltipAreaComponent.h"
#include "uicore/sliders/RotarySlider.h"
#include "uicore/widgets/Label.h"
#include "uicore/widgets/ProgressBar.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace qv::orvela
{
/** The inspector's RENDER panel: what the gesture's binaural render contains (direct sound,
    first-, second- and third-order reflections, and the share of Doppler pitch shift kept) and a
    readout of the background render queue (the running job's share done, its gesture, the
    gestures waiting). Only widgets: the inspector column builds the presenters, over adapters it
    gets from the make* functions. The toggles never tick themselves; a click only reports, and the
    presenter sets the tick from the model. Message thread only. */
class RenderComponent : public juce::Component
{
public:
    /** Builds and styles the widgets. */
    RenderComponent();

    RenderComponent(const RenderComponent&) = delete;
    RenderComponent& operator=(const RenderComponent&) = delete;

    /** A new knob adapter over the Doppler knob (percent 0..100). */
    std::unique_ptr<core::IKnob> makeDopplerKnobAdapter();
    /** A new button adapter over the "Direct" toggle. */
    std::unique_ptr<core::IButton> makeDirectButtonAdapter();
    /** A new button adapter over the "1st" toggle. */
    std::unique_ptr<core::IButton> makeFirstOrderButtonAdapter();
    /** A new button adapter over the "2nd" toggle. */
    std::unique_ptr<core::IButton> makeSecondOrderButtonAdapter();
    /** A new button adapter over the "3rd" toggle. */
    std::unique_ptr<core::IButton> makeThirdOrderButtonAdapter();
    /** A new progress-bar adapter over the running job's bar. */
    std::unique_ptr<core::IProgressBar> makeBlockProgressAdapter();
    /** A new label adapter over the percentage label. */
    std::unique_ptr<core::ILabel> makePercentLabelAdapter();
    /** A new label adapter over the running job's label. */
    std::unique_ptr<core::ILabel> makeCurrentItemLabelAdapter();
    /** A new label adapter over the queue label. */
    std::unique_ptr<core::ILabel> makeQueueLabelAdapter();

    /** The section title ("renderLabel"). */
    uicore::Label& getTitle() noexcept { return title; }
    /** The "Direct" toggle. */
    juce::ToggleButton& getDirectToggle() noexcept { return directToggle; }
    /** The "1st" toggle. */
    juce::ToggleButton& getFirstOrderToggle() noexcept { return firstOrderToggle; }
    /** The "2nd" toggle. */
    juce::ToggleButton& getSecondOrderToggle() noexcept { return secondOrderToggle; }
    /** The "3rd" toggle. */
    juce::ToggleButton& getThirdOrderToggle() noexcept { return thirdOrderToggle; }
    /** The label under the Doppler knob ("dopplerKnobLabel"). */
    uicore::Label& getDopplerLabel() noexcept { return dopplerLabel; }
    /** The Doppler knob ("dopplerKnob"). */
    uicore::RotarySlider<>& getDopplerKnob() noexcept { return dopplerKnob; }
    /** The percentage label ("renderPercent"). */
    uicore::Label& getPercentLabel() noexcept { return percentLabel; }
    /** The running job's label ("renderCurrentItem"). */
    uicore::Label& getCurrentItemLabel() noexcept { return currentItemLabel; }
    /** The queue label ("renderQueue"). */
    uicore::Label& getQueueLabel() noexcept { return queueLabel; }
    /** The running job's bar ("renderBlockProgress"). */
    uicore::ProgressBar& getProgressBar() noexcept { return progressBar; }
    /** The tooltip area holding the bar. */
    TooltipAreaComponent& getProgressArea() noexcept { return progressArea; }

    /** The panel frame over the whole bounds. */
    void paint(juce::Graphics& g) override;
    /** Title on top; the toggles left of the Doppler knob; the queue readout centred below. Any
        size works; no child gets a negative size. */
    void resized() override;

private:
    uicore::Label title{"renderLabel", "RENDER"};
    juce::ToggleButton directToggle{"Direct"};
    juce::ToggleButton firstOrderToggle{"1st"};
    juce::ToggleButton secondOrderToggle{"2nd"};
    juce::ToggleButton thirdOrderToggle{"3rd"};
    uicore::Label dopplerLabel{"dopplerKnobLabel", "Doppler"};
    uicore::RotarySlider<> dopplerKnob{"dopplerKnob", 0, ""};
    uicore::Label percentLabel{"renderPercent", "0%"};
    uicore::Label currentItemLabel{"renderCurrentItem", {}};
    uicore::Label queueLabel{"renderQueue", {}};
    uicore::ProgressBar progressBar{"renderBlockProgress"};
    TooltipAreaComponent progressArea{progressBar, "How much of the gesture being rendered right now is done."};
};
} // namespace qv::orvela
