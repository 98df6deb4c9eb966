#include "editor/panels/room/RoomComponent.h"

#include "editor/shell/EditorPalette.h"
#include "editor/shell/EditorTheme.h"

#include <cmath>

namespace qv::orvela
{
namespace
{
constexpr int closeButtonSize = 24;
constexpr int closeButtonInset = 8;
} // namespace

RoomComponent::RoomComponent()
{
    closeButton.onClick = [this] {
        if (onClose)
            onClose();
    };
    addAndMakeVisible(closeButton);
}

RoomComponent::~RoomComponent() = default;

void RoomComponent::setShown(bool shown)
{
    setVisible(shown);
}

juce::Rectangle<int> RoomComponent::getBoxBounds() const
{
    const int boxWidth = static_cast<int>(std::lround(0.7 * getWidth()));
    const int boxHeight = static_cast<int>(std::lround(0.7 * getHeight()));
    return { (getWidth() - boxWidth) / 2, (getHeight() - boxHeight) / 2, boxWidth, boxHeight };
}

void RoomComponent::paint(juce::Graphics& g)
{
    g.fillAll(EditorPalette::overlayDim);
    drawPanel(g, getBoxBounds());
}

void RoomComponent::resized()
{
    const auto box = getBoxBounds();
    closeButton.setBounds(box.getRight() - closeButtonInset - closeButtonSize, box.getY() + closeButtonInset,
                          closeButtonSize, closeButtonSize);
}
} // namespace qv::orvela
