/*
 * Builds five labelled knobs under a title and ties each one to a decibel value of a gesture. One
 * index drives everything: entry i of knobRows, core::kMixRangesDb and the list in mixValue() must
 * mean the same setting, so adding or moving a knob means changing them together. The constructor
 * readies a knob first and then hands an adapter over it, with its value, to a presenter that
 * links the two.
 */
#include "editor/panels/inspector/MixComponent.h"

#include "core/model/Gesture.h"
#include "core/units/ValueLimits.h"
#include "editor/shell/EditorPalette.h"
#include "editor/shell/EditorTheme.h"
#include "editor/shell/adapters/KnobAdapter.h"
#include "logic/factory/Factory.h"

#include <algorithm>
#include <string>

namespace qv::orvela
{
namespace
{
struct KnobRow
{
    const char* text;
    const char* tooltip;
};

// The ranges are core::kMixRangesDb, which the room file reader shares.
const std::array<KnobRow, MixComponent::knobCount> knobRows{{
    {"Gain", "Level of this gesture in the mix, in decibels."},
    {"Low", "Cut or boost the low band of this gesture, in decibels."},
    {"Mid", "Cut or boost the mid band of this gesture, in decibels."},
    {"High", "Cut or boost the high band of this gesture, in decibels."},
    {"Send", "How much of this gesture is sent to the room reverb, in decibels."},
}};

// Picks the gesture's own value for a knob, as a reference and not a copy. The order must match
// knobRows: index 2 is the mid band in both. The array is read unchecked, so index must be below
// MixComponent::knobCount.
core::IValue<float>& mixValue(core::Gesture& gesture, std::size_t index)
{
    auto& mix = gesture.getMix();
    core::IValue<float>* const values[] = {mix.gain.get(), mix.low.get(), mix.mid.get(), mix.high.get(),
                                           mix.send.get()};
    return *values[index];
}

// The component name grows out of the caption: index 0 with "KnobLabel" gives "GainKnobLabel", so
// changing a caption also renames its knob and label.
std::string named(std::size_t index, const char* suffix)
{
    return std::string(knobRows[index].text) + suffix;
}

constexpr int margin = 4;
constexpr int titleHeight = 18;
constexpr int rowHeight = 60;
constexpr int knobHeight = 46;
constexpr int labelHeight = 14;
constexpr double resetDb = 0.0;
} // namespace

MixComponent::MixComponent(core::Gesture& gesture)
    : knobs{{{named(0, "Knob"), 0, ""},
             {named(1, "Knob"), 0, ""},
             {named(2, "Knob"), 0, ""},
             {named(3, "Knob"), 0, ""},
             {named(4, "Knob"), 0, ""}}},
      labels{{{named(0, "KnobLabel"), knobRows[0].text},
              {named(1, "KnobLabel"), knobRows[1].text},
              {named(2, "KnobLabel"), knobRows[2].text},
              {named(3, "KnobLabel"), knobRows[3].text},
              {named(4, "KnobLabel"), knobRows[4].text}}}
{
    title.setJustificationType(juce::Justification::centredLeft);
    title.setTooltip("Level, three-band EQ and reverb send of this gesture.");
    styleSectionTitle(title);
    addAndMakeVisible(title);

    core::Factory factory;
    for (std::size_t i = 0; i < knobCount; ++i)
    {
        const auto& row = knobRows[i];
        auto& knob = knobs[i];
        // Set before the presenter is created below, so that the knob has its limits when the
        // gesture's value reaches it.
        knob.setRange(core::kMixRangesDb[i].lowest, core::kMixRangesDb[i].highest);
        // The send's 0 dB is the top of its range; a reset still lands there.
        knob.setDoubleClickReturnValue(true, resetDb);
        knob.setTooltip(row.tooltip);
        applyKnobTheme(knob);
        addAndMakeVisible(knob);

        auto& label = labels[i];
        label.setJustificationType(juce::Justification::centred);
        label.setColour(juce::Label::textColourId, EditorPalette::mutedText);
        label.setTooltip(row.tooltip);
        addAndMakeVisible(label);

        presenters.push_back(
            factory.createGestureMixKnobPresenter(std::make_unique<KnobAdapter>(knob), mixValue(gesture, i)));
    }
}

MixComponent::~MixComponent()
{
    // A vector does not promise the order in which it destroys its elements, so they are reset one
    // by one.
    for (auto& presenter : presenters)
        presenter.reset();
}

void MixComponent::paint(juce::Graphics& g)
{
    drawPanel(g, getLocalBounds());
}

void MixComponent::resized()
{
    const int iw = std::max(getWidth() - 2 * margin, 0);
    const int ih = std::max(getHeight() - 2 * margin, 0);
    const int t = std::min(ih, titleHeight);
    title.setBounds(margin, margin, iw, t);

    // Measured inside the margin, which the + 4 below adds back. With a height of 108, ih is 100
    // and y0 is 18 + 22 / 2 = 29, so the knobs start at 33 and the labels at 79, leaving 11 pixels
    // above and below the row.
    const int y0 = t + (ih - t - rowHeight) / 2;
    const int cw = iw / static_cast<int>(knobCount);
    int left = iw;
    int x = margin;
    for (std::size_t i = 0; i < knobCount; ++i)
    {
        const int width = std::min(left, cw);
        knobs[i].setBounds(x, y0 + 4, width, knobHeight);
        labels[i].setBounds(x, y0 + 50, width, labelHeight);
        x += width;
        left -= width;
    }
}
} // namespace qv::orvela
