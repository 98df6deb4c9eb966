#include "editor/panels/trim/TrimComponent.h"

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

TrimComponent::TrimComponent()
{
    closeButton.onClick = [this] {
        if (onClose)
            onClose();
    };
    addAndMakeVisible(closeButton);
}

TrimComponent::~TrimComponent() = default;

void TrimComponent::setShown(bool shown)
{
    setVisible(shown);
}

juce::Rectangle<int> TrimComponent::getBoxBounds() const
{
    const int boxWidth = static_cast<int>(std::lround(0.7 * getWidth()));
    const int boxHeight = static_cast<int>(std::lround(0.7 * getHeight()));
    return { (getWidth() - boxWidth) / 2, (getHeight() - boxHeight) / 2, boxWidth, boxHeight };
}

void TrimComponent::paint(juce::Graphics& g)
{
    g.fillAll(EditorPalette::overlayDim);
    drawPanel(g, getBoxBounds());
}

void TrimComponent::resized()
{
    const auto box = getBoxBounds();
    closeButton.setBounds(box.getRight() - closeButtonInset - closeButtonSize, box.getY() + closeButtonInset,
                          closeButtonSize, closeButtonSize);
}
} // namespace qv::orvela
