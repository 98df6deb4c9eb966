#include "editor/shell/overlays/SessionRoomPanelComponent.h"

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

SessionRoomPanelComponent::SessionRoomPanelComponent()
{
    title.setText(toJuceString(core::kNoRoomOpenTitle), juce::dontSendNotification);
    title.setJustificationType(juce::Justification::centredLeft);
    styleSectionTitle(title);
    addAndMakeVisible(title);

    message.setFont(uicore::getEmbeddedTypeface().withHeight(14.0f));
    message.setColour(juce::Label::textColourId, EditorPalette::text);
    message.setJustificationType(juce::Justification::topLeft);
    addAndMakeVisible(message);
}

void SessionRoomPanelComponent::setShown(bool shown)
{
    setVisible(shown);
}

void SessionRoomPanelComponent::resized()
{
    const auto box = centredOverlayBox(getWidth(), getHeight(), boxHeight);
    const int inner = std::max(box.getWidth() - 2 * margin, 0);
    title.setBounds(box.getX() + margin, box.getY() + 16, inner, 18);
    message.setBounds(box.getX() + margin, box.getY() + 44, inner, std::max(boxHeight - 44 - margin, 0));
}

void SessionRoomPanelComponent::paint(juce::Graphics& g)
{
    g.fillAll(EditorPalette::overlayDim);
    drawPanel(g, centredOverlayBox(getWidth(), getHeight(), boxHeight));
}
} // namespace qv::orvela
