/*
 * Lays a caption over a host component while a sound loads, following the host's size as its
 * listener and making the host's own text transparent while the caption is visible.
 */
#include "editor/panels/trim/LoadingIndicator.h"

#include "editor/shell/EditorPalette.h"

namespace qv::orvela
{
LoadingIndicator::LoadingIndicator(juce::Component& hostToCover, int textColourId)
    : host(hostToCover),
      emptyTextColourId(textColourId)
{
    setName("loadingIndicator");
    setInterceptsMouseClicks(false, false);
    host.addChildComponent(this);
    host.addComponentListener(this);
    setBounds(host.getLocalBounds());
}

LoadingIndicator::~LoadingIndicator()
{
    restoreHostText();
    host.removeComponentListener(this);
    host.removeChildComponent(this);
}

void LoadingIndicator::setShown(bool shown)
{
    // Without this, a second setShown(true) would save the transparent colour as the host's own.
    if (shown == isVisible())
        return;
    if (shown && emptyTextColourId != 0)
    {
        // Read before setColour, after which the colour would always count as specified.
        hostColourWasSet = host.isColourSpecified(emptyTextColourId);
        hostColour = host.findColour(emptyTextColourId);
        host.setColour(emptyTextColourId, EditorPalette::transparent);
        hostTextMuted = true;
    }
    if (!shown)
        restoreHostText();
    setVisible(shown);
    host.repaint();
}

void LoadingIndicator::restoreHostText()
{
    if (!hostTextMuted)
        return;
    // A colour the host never set itself is removed, so that it follows the look-and-feel again.
    if (hostColourWasSet)
        host.setColour(emptyTextColourId, hostColour);
    else
        host.removeColour(emptyTextColourId);
    hostTextMuted = false;
}

void LoadingIndicator::paint(juce::Graphics& g)
{
    g.setColour(EditorPalette::mutedText);
    // A 20 px high host gets 12 px text; from about 22 px the size stays at 13.
    g.setFont(juce::Font(juce::jmin(13.0f, static_cast<float>(getHeight()) * 0.6f)));
    g.drawText(juce::String::fromUTF8(caption), getLocalBounds(), juce::Justification::centred, true);
}

void LoadingIndicator::componentMovedOrResized(juce::Component&, bool, bool)
{
    setBounds(host.getLocalBounds());
}
} // namespace qv::orvela
