#pragma once

#include "core/factory/IPresenter.h"
#include "uicore/sliders/RotarySlider.h"
#include "uicore/widgets/Label.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <memory>
#include <vector>

namespace qv::orvela
{
namespace core
{
class Gesture;
}

/** The inspector's MIX panel: the gesture's mixer strip as five knobs in a row (level, low, mid
    and high equalizer bands, reverb send, all in decibels), played live by the engine. Every
    step of a knob is written to the gesture at once; the knobs are set from the gesture once,
    when the panel is built. Message thread only. */
class MixComponent : public juce::Component
{
public:
    /** Number of knobs. */
    static constexpr std::size_t knobCount = 5;

    /** Builds the knobs, their labels and one presenter per knob. The gesture must outlive the panel. */
    explicit MixComponent(core::Gesture& gesture);
    /** Destroys the presenters (first created first) before the widgets. */
    ~MixComponent() override;

    MixComponent(const MixComponent&) = delete;
    MixComponent& operator=(const MixComponent&) = delete;

    /** The section title ("mixLabel"). */
    uicore::Label& getTitle() noexcept { return title; }
    /** Knob 0..4: gain, low, mid, high, send. */
    uicore::RotarySlider<>& getKnob(std::size_t index) { return knobs.at(index); }
    /** The label under knob 0..4. */
    uicore::Label& getKnobLabel(std::size_t index) { return labels.at(index); }

    /** The panel frame over the whole bounds. */
    void paint(juce::Graphics& g) override;
    /** Title on top; the five knob columns, a fifth of the inner width each, in a row centred in
        the rest. Any size works; no child gets a negative size. */
    void resized() override;

private:
    uicore::Label title{"mixLabel", "MIX"};
    std::array<uicore::RotarySlider<>, knobCount> knobs;
    std::array<uicore::Label, knobCount> labels;
    std::vector<std::unique_ptr<core::IPresenter>> presenters;
};
} // namespace qv::orvela
