/*
 * Lays out a header strip with a title, a status line and a close button. The constructor joins
 * the tooltip source to the status label through a presenter, which is kept until destruction.
 */
#include "editor/shell/overlays/OverlayHeaderComponent.h"

#include "editor/shell/EditorPalette.h"
#include "editor/shell/EditorTheme.h"
#include "editor/shell/adapters/LabelAdapter.h"
#include "logic/factory/Factory.h"

#include <algorithm>
#include <utility>

namespace qv::orvela
{
namespace
{
constexpr int sideMargin = 12;
constexpr int verticalMargin = 3;
constexpr int maxTitleWidth = 120;
constexpr int gap = 10;
} // namespace

OverlayHeaderComponent::OverlayHeaderComponent(std::unique_ptr<core::ITooltipSource> tooltipSource,
                                               const juce::String& title, const juce::String& closeTooltip)
    : titleLabel("overlayHeaderTitle", title.toStdString()),
      statusLabel("overlayHeaderStatus", "")
{
    titleLabel.setJustificationType(juce::Justification::centredLeft);
    styleSectionTitle(titleLabel);
    addAndMakeVisible(titleLabel);

    statusLabel.setJustificationType(juce::Justification::centredLeft);
    statusLabel.setColour(juce::Label::textColourId, EditorPalette::text);
    addAndMakeVisible(statusLabel);

    closeButton.setTooltip(closeTooltip);
    // onClose is looked up at each click, so the owner can set or replace it after construction.
    closeButton.onClick = [this]
    {
        if (onClose)
            onClose();
    };
    addAndMakeVisible(closeButton);

    core::Factory factory;
    presenters.push_back(
        factory.createTooltipLabelPresenter(std::make_unique<LabelAdapter>(statusLabel), std::move(tooltipSource)));
}

OverlayHeaderComponent::~OverlayHeaderComponent()
{
    // Done in the body, while the labels still exist, so the order does not depend on how the
    // members are declared.
    presenters.clear();
}

void OverlayHeaderComponent::resized()
{
    int inner = std::max(getWidth() - 2 * sideMargin, 0);
    const int height = std::max(getHeight() - 2 * verticalMargin, 0);

    // The close button is served first, then the title, then the status, each capped by what
    // remains so that no width goes negative. At 400 x 30 the button is 24 wide at x 364, the
    // title 120 at x 12 and the status 212 at x 142.
    const int closeSize = std::min(inner, height);
    inner -= closeSize;
    closeButton.setBounds(sideMargin + inner, verticalMargin, closeSize, height);
    inner -= std::min(inner, gap);

    const int titleWidth = std::min(inner, maxTitleWidth);
    titleLabel.setBounds(sideMargin, verticalMargin, titleWidth, height);
    const int statusGap = std::min(inner - titleWidth, gap);
    statusLabel.setBounds(sideMargin + titleWidth + statusGap, verticalMargin, inner - titleWidth - statusGap, height);
}

void OverlayHeaderComponent::paint(juce::Graphics& g)
{
    drawHeaderStrip(g, getLocalBounds());
}
} // namespace qv::orvela
