#include "editor/shell/adapters/SliderAdapter.h"

#include <cmath>

namespace qv::orvela
{

SliderAdapter::SliderAdapter(juce::Slider& slider) : value(slider)
{
    value.getSlider().addListener(this);
}

SliderAdapter::~SliderAdapter()
{
    value.getSlider().removeListener(this);
}

float SliderAdapter::getValue() const
{
    return value.get();
}

// The synchronous notification runs this adapter's sliderValueChanged, and with it every
// listener, inside the framework's setValue.
void SliderAdapter::setValue(float newValue)
{
    if (std::isnan(newValue))
        return;
    value.getSlider().setValue(static_cast<double>(newValue), juce::sendNotificationSync);
}

void SliderAdapter::addListener(core::ISlider::Listener* listener)
{
    listeners.add(listener);
}

void SliderAdapter::removeListener(core::ISlider::Listener* listener)
{
    listeners.remove(listener);
}

void SliderAdapter::sliderValueChanged(juce::Slider*)
{
    if (const auto changed = value.settle())
        listeners.notify([v = *changed](core::ISlider::Listener& l) { l.valueChanged(v); });
}

// Tells the listeners nothing; typed text arrives bracketed like a drag, so this is the value to
// go back to should the text not read as a number.
void SliderAdapter::sliderDragStarted(juce::Slider*)
{
    value.remember();
}

} // namespace qv::orvela
