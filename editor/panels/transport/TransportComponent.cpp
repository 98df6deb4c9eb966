#include "editor/panels/transport/TransportComponent.h"

#include "editor/shell/EditorTheme.h"

#include <algorithm>
#include <initializer_list>

namespace qv::orvela
{
namespace
{
const juce::Colour nameText{0xFFCCD4DE};
const juce::Colour timeText{0xFF75818F};

constexpr int margin = 6;
constexpr int labelWidth = 120;
constexpr int buttonGap = 6;
} // namespace

TransportComponent::TransportComponent()
{
    nameLabel.setJustificationType(juce::Justification::centredLeft);
    nameLabel.setColour(juce::Label::textColourId, nameText);
    timeLabel.setJustificationType(juce::Justification::centredRight);
    timeLabel.setColour(juce::Label::textColourId, timeText);
    // The presenter owns the play state; a click only asks it to change.
    playButton.setClickingTogglesState(false);

    nameLabel.setTooltip("The gesture this transport plays.");
    timeLabel.setTooltip("Playback position over the length of the trimmed sound.");
    playButton.setTooltip("Play or pause this gesture. Enabled once it has a sound.");
    stopButton.setTooltip("Stop playback and rewind to the start.");

    // A focused framework button eats Return and Space, which in a plug-in belong to the host; and
    // a click on anything here must not hand the focus to a parent either.
    for (juce::Component* child :
         std::initializer_list<juce::Component*>{&nameLabel, &timeLabel, &playButton, &stopButton, this})
    {
        child->setWantsKeyboardFocus(false);
        child->setMouseClickGrabsKeyboardFocus(false);
    }

    addAndMakeVisible(nameLabel);
    addAndMakeVisible(timeLabel);
    addAndMakeVisible(playButton);
    addAndMakeVisible(stopButton);
}

void TransportComponent::paint(juce::Graphics& g)
{
    drawPanel(g, getLocalBounds());
}

void TransportComponent::resized()
{
    const int innerWidth = std::max(0, getWidth() - 2 * margin);
    const int innerHeight = std::max(0, getHeight() - 2 * margin);

    const int nameWidth = std::min(labelWidth, innerWidth);
    nameLabel.setBounds(margin, margin, nameWidth, innerHeight);
    const int timeWidth = std::min(labelWidth, innerWidth - nameWidth);
    timeLabel.setBounds(margin + innerWidth - timeWidth, margin, timeWidth, innerHeight);

    // Square buttons as tall as the inner area, but never wider than it: a strip with no inner
    // width keeps every child at zero width.
    const int side = std::min(innerHeight, innerWidth);
    const int pairWidth = 2 * side + buttonGap;
    const int x0 = margin + nameWidth + (innerWidth - nameWidth - timeWidth - pairWidth) / 2;
    playButton.setBounds(x0, margin, side, side);
    stopButton.setBounds(x0 + side + buttonGap, margin, side, side);
}
} // namespace qv::orvela
