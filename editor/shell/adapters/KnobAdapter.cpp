/*
 * Carries a slider's changes to the knob's listeners and a presenter's values to the slider. Both
 * ways go through value.settle(), and a slider change is passed on only when that returns a value.
 * A drag's start is remembered without telling anyone, while its end is passed on.
 */
#include "editor/shell/adapters/KnobAdapter.h"

#include <cmath>

namespace qv::orvela
{

KnobAdapter::KnobAdapter(juce::Slider& slider) : value(slider)
{
    value.getSlider().addListener(this);
}

KnobAdapter::~KnobAdapter()
{
    value.getSlider().removeListener(this);
}

void KnobAdapter::setValue(float newValue)
{
    if (std::isnan(newValue))
        return;
    value.getSlider().setValue(static_cast<double>(newValue), juce::dontSendNotification);
    // The silent set above does not run sliderValueChanged, so the value is settled here.
    value.settle();
}

void KnobAdapter::addListener(core::IKnob::Listener* listener)
{
    listeners.add(listener);
}

void KnobAdapter::removeListener(core::IKnob::Listener* listener)
{
    listeners.remove(listener);
}

void KnobAdapter::sliderValueChanged(juce::Slider*)
{
    if (const auto changed = value.settle())
        listeners.notify([v = *changed](core::IKnob::Listener& l) { l.valueChanged(v); });
}

// Tells the listeners nothing: the presenters act on the values and on the release.
void KnobAdapter::sliderDragStarted(juce::Slider*)
{
    value.remember();
}

void KnobAdapter::sliderDragEnded(juce::Slider*)
{
    listeners.notify([](core::IKnob::Listener& l) { l.dragEnded(); });
}

} // namespace qv::orvela
