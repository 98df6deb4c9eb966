#pragma once

#include "core/factory/IPresenter.h"
#include "core/views/widgets/ITooltipSource.h"
#include "uicore/buttons/CloseButton.h"
#include "uicore/widgets/Label.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>
#include <vector>

namespace qv::orvela
{
/** The title strip along the top of an overlay editor (room, trim): a section title on the
    left, a status line reading out the tooltip under the mouse inside that overlay, and a close
    button that calls onClose. The close button hides nothing itself; the owner decides.
    Message thread only.
*/
class OverlayHeaderComponent : public juce::Component
{
public:
    /** Feeds the status line from tooltipSource, whose scope is the owning overlay. */
    OverlayHeaderComponent(std::unique_ptr<core::ITooltipSource> tooltipSource, const juce::String& title,
                           const juce::String& closeTooltip);
    /** Destroys the presenters before the labels they write to. */
    ~OverlayHeaderComponent() override;

    /** Called on a click of the close button; nothing happens while it is empty. */
    std::function<void()> onClose;
    /** The section title ("overlayHeaderTitle"); the owner may put a presenter on it. */
    uicore::Label titleLabel;

    /** The close button, for an owner that must disable it while closing is not allowed. */
    juce::Button& getCloseButton() noexcept { return closeButton; }

    void resized() override;
    void paint(juce::Graphics& g) override;

private:
    uicore::Label statusLabel;
    uicore::CloseButton closeButton;
    std::vector<std::unique_ptr<core::IPresenter>> presenters;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(OverlayHeaderComponent)
};
} // namespace qv::orvela
