/*
 * Narrows a slider's double to float and checks the result, falling back on a last good value that
 * remember and settle update and get only reads.
 */
#include "editor/shell/adapters/FiniteSliderValue.h"

#include <cmath>

namespace qv::orvela
{

FiniteSliderValue::FiniteSliderValue(juce::Slider& s) : slider(&s)
{
    // Starts at 0 when the minimum is not finite either.
    lastFinite = finiteFloat(slider->getValue()).value_or(finiteFloat(slider->getMinimum()).value_or(0.0f));
}

float FiniteSliderValue::get() const
{
    return finiteFloat(slider->getValue()).value_or(lastFinite);
}

void FiniteSliderValue::remember()
{
    if (const auto value = finiteFloat(slider->getValue()))
        lastFinite = *value;
}

std::optional<float> FiniteSliderValue::settle()
{
    if (const auto value = finiteFloat(slider->getValue()))
    {
        lastFinite = *value;
        return value;
    }
    slider->setValue(static_cast<double>(lastFinite), juce::dontSendNotification);
    return std::nullopt;
}

std::optional<float> FiniteSliderValue::finiteFloat(double value)
{
    const auto narrowed = static_cast<float>(value);
    // Tested after narrowing, since 1e39 is finite as a double but becomes infinity as a float.
    if (!std::isfinite(narrowed))
        return std::nullopt;
    return narrowed;
}

} // namespace qv::orvela
