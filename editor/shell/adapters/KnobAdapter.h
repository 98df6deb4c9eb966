#pragma once

#include "core/views/widgets/IKnob.h"
#include "editor/shell/adapters/AdapterListenerSet.h"
#include "editor/shell/adapters/FiniteSliderValue.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace qv::orvela
{

/** IKnob over a rotary slider (the widget library's RotarySlider). setValue is silent, so the
    listeners hear only the user: every step of a drag, a reset by double-click or Alt-click, a
    wheel step, each reset and wheel step followed by dragEnded, as is every release. A value that
    is not a finite float never reaches a listener: the knob goes back to its last finite value.
    The slider must outlive the adapter. Message thread only. */
class KnobAdapter : public core::IKnob, private juce::Slider::Listener
{
public:
    /** Registers with the slider. */
    explicit KnobAdapter(juce::Slider& slider);
    /** Unregisters from the slider; the listeners are not told. */
    ~KnobAdapter() override;

    KnobAdapter(const KnobAdapter&) = delete;
    KnobAdapter& operator=(const KnobAdapter&) = delete;

    /** Shows the value limited to the knob's range and step, telling nobody; a NaN changes nothing. */
    void setValue(float value) override;
    void addListener(core::IKnob::Listener* listener) override;
    void removeListener(core::IKnob::Listener* listener) override;

private:
    void sliderValueChanged(juce::Slider*) override;
    void sliderDragStarted(juce::Slider*) override;
    void sliderDragEnded(juce::Slider*) override;

    FiniteSliderValue value;
    AdapterListenerSet<core::IKnob::Listener> listeners;
};

} // namespace qv::orvela
