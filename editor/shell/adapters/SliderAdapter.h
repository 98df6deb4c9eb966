#pragma once

#include "core/views/widgets/ISlider.h"
#include "editor/shell/adapters/AdapterListenerSet.h"
#include "editor/shell/adapters/FiniteSliderValue.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace qv::orvela
{

/** ISlider over a linear slider (the room editor's). Unlike KnobAdapter, setValue notifies: when
    the slider's value changes, every listener hears it before setValue returns, as it hears the
    user's changes. A value that is not a finite float never reaches a listener or getValue: the
    slider goes back to its last finite value. Several adapters may share one slider. The slider
    must outlive the adapter. Message thread only. */
class SliderAdapter : public core::ISlider, private juce::Slider::Listener
{
public:
    /** Registers with the slider. */
    explicit SliderAdapter(juce::Slider& slider);
    /** Unregisters from the slider; the listeners are not told. */
    ~SliderAdapter() override;

    SliderAdapter(const SliderAdapter&) = delete;
    SliderAdapter& operator=(const SliderAdapter&) = delete;

    float getValue() const override;
    /** Moves the slider, limited to its range and step, and notifies when that changed its value;
        a NaN changes nothing. */
    void setValue(float value) override;
    void addListener(core::ISlider::Listener* listener) override;
    void removeListener(core::ISlider::Listener* listener) override;

private:
    void sliderValueChanged(juce::Slider*) override;
    void sliderDragStarted(juce::Slider*) override;

    FiniteSliderValue value;
    AdapterListenerSet<core::ISlider::Listener> listeners;
};

} // namespace qv::orvela
