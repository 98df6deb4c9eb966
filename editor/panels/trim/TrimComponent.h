#pragma once

#include "core/views/widgets/IShowable.h"
#include "uicore/CloseButton.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace qv::orvela
{
/** The trim editor overlay as far as it exists yet: it fills its parent, dims what lies below,
    draws an empty centred panel and closes through its close button. The editor adds it hidden;
    the inspector's Trim button shows it. Its waveforms, transport and presenters arrive with the
    trim editor itself.
    Message thread only. */
class TrimComponent : public juce::Component, public core::IShowable
{
public:
    TrimComponent();
    ~TrimComponent() override;

    TrimComponent(const TrimComponent&) = delete;
    TrimComponent& operator=(const TrimComponent&) = delete;

    /** Called by the close button; the owner hides the overlay. Skipped while empty. */
    std::function<void()> onClose;

    /** Shows or hides the whole overlay. */
    void setShown(bool shown) override;

    void paint(juce::Graphics& g) override;
    void resized() override;

private:
    juce::Rectangle<int> getBoxBounds() const;

    uicore::CloseButton closeButton;
};
} // namespace qv::orvela
