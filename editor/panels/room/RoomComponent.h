#pragma once

#include "core/views/widgets/IShowable.h"
#include "uicore/CloseButton.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace qv::orvela
{
/** The room editor overlay as far as it exists yet: it fills its parent, dims what lies below,
    draws an empty centred panel and closes through its close button. The editor adds it hidden;
    presenters show it (the first-room step when no room can be made). Its form, preview and
    presenters arrive with the room editor itself.
    Message thread only. */
class RoomComponent : public juce::Component, public core::IShowable
{
public:
    RoomComponent();
    ~RoomComponent() override;

    RoomComponent(const RoomComponent&) = delete;
    RoomComponent& operator=(const RoomComponent&) = delete;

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
