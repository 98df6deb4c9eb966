#include "editor/shell/overlays/RoomInUseComponent.h"

#include "core/units/ProgramConstants.h"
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
} // namespace

RoomInUseComponent::RoomInUseComponent()
{
    // Kept above every sibling, also one added after it, so nothing can cover it.
    setAlwaysOnTop(true);

    title.setText(toJuceString(core::kRoomInUseTitle), juce::dontSendNotification);
    title.setJustificationType(juce::Justification::centredLeft);
    styleSectionTitle(title);
    addAndMakeVisible(title);

    message.setText(toJuceString(core::kRoomInUseMessage), juce::dontSendNotification);
    message.setFont(uicore::getEmbeddedTypeface().withHeight(14.0f));
    message.setColour(juce::Label::textColourId, EditorPalette::text);
    message.setJustificationType(juce::Justification::topLeft);
    addAndMakeVisible(message);
}

void RoomInUseComponent::setShown(bool shown)
{
    setVisible(shown);
}

void RoomInUseComponent::resized()
{
    const auto box = centredOverlayBox(getWidth(), getHeight(), boxHeight);
    const int inner = std::max(box.getWidth() - 2 * margin, 0);
    title.setBounds(box.getX() + margin, box.getY() + 16, inner, 18);
    message.setBounds(box.getX() + margin, box.getY() + 44, inner, 72);
}

void RoomInUseComponent::paint(juce::Graphics& g)
{
    g.fillAll(EditorPalette::overlayDim);
    drawPanel(g, centredOverlayBox(getWidth(), getHeight(), boxHeight));
}
} // namespace qv::orvela
