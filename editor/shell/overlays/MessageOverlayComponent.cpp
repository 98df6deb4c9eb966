/*
 * Draws a dimmed overlay with one titled message box and places its two labels. The constructor
 * fixes the box height; resized() and paint() both derive the box from it through
 * centredOverlayBox, so the labels land inside the drawn panel. setBoxShown() switches labels and
 * panel together and leaves the dim.
 */
#include "editor/shell/overlays/MessageOverlayComponent.h"

#include "editor/shell/EditorPalette.h"
#include "editor/shell/EditorTheme.h"
#include "editor/shell/adapters/Utf8Text.h"
#include "editor/shell/overlays/OverlayBox.h"
#include "uicore/theme/EmbeddedTypeface.h"

#include <algorithm>

namespace qv::orvela
{
namespace
{
constexpr int margin = 16;
constexpr int messageTop = 44;
} // namespace

MessageOverlayComponent::MessageOverlayComponent(const std::string& titleText, int boxHeightToUse)
    : boxHeight(boxHeightToUse)
{
    title.setText(toJuceString(titleText), juce::dontSendNotification);
    title.setJustificationType(juce::Justification::centredLeft);
    styleSectionTitle(title);
    addAndMakeVisible(title);

    message.setFont(uicore::getEmbeddedTypeface().withHeight(14.0f));
    message.setColour(juce::Label::textColourId, EditorPalette::text);
    message.setJustificationType(juce::Justification::topLeft);
    addAndMakeVisible(message);
}

void MessageOverlayComponent::setShown(bool shown)
{
    setVisible(shown);
}

void MessageOverlayComponent::setBoxShown(bool shown)
{
    if (shown == boxShown)
        return;
    boxShown = shown;
    title.setVisible(shown);
    message.setVisible(shown);
    // The labels cover only part of the panel, so the whole overlay is repainted for paint() to
    // read boxShown again.
    repaint();
}

void MessageOverlayComponent::resized()
{
    const auto box = centredOverlayBox(getWidth(), getHeight(), boxHeight);
    const int inner = std::max(box.getWidth() - 2 * margin, 0);
    title.setBounds(box.getX() + margin, box.getY() + 16, inner, 18);
    // The message gets the height left below its top, less the bottom margin: a 132 px box gives
    // 132 - 44 - 16 = 72 px.
    message.setBounds(box.getX() + margin, box.getY() + messageTop, inner,
                      std::max(boxHeight - messageTop - margin, 0));
}

void MessageOverlayComponent::paint(juce::Graphics& g)
{
    g.fillAll(EditorPalette::overlayDim);
    if (boxShown)
        drawPanel(g, centredOverlayBox(getWidth(), getHeight(), boxHeight));
}
} // namespace qv::orvela
