#pragma once

#include "core/views/widgets/IShowable.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace qv::orvela
{
/** What the editor shows where the room would be while the session's room can't be opened: a dim
    over everything below the header, with a box that says why no room is open and what the user
    can do. It has no buttons; the header's room menu stays in reach above it, and the panel goes
    away by itself once a room opens. Shown, it takes every click, drag and wheel turn over the
    views, the key strip and the keyboard, which have no room to work on. The owner places it
    below the header and under the room editor and the notices. Message thread only.
*/
class SessionRoomPanelComponent : public juce::Component, public core::IShowable
{
public:
    /** Builds the title and message labels; the owner adds the panel hidden. */
    SessionRoomPanelComponent();

    /** Shows or hides the panel. */
    void setShown(bool shown) override;

    /** The label that carries the panel's message (why, and what to do). */
    juce::Label& getMessageLabel() noexcept { return message; }

    void resized() override;
    void paint(juce::Graphics& g) override;

    /** The height of the centred box in pixels. */
    static constexpr int boxHeight = 180;

private:
    juce::Label title;
    juce::Label message;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(SessionRoomPanelComponent)
};
} // namespace qv::orvela
