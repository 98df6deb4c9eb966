#pragma once

#include "core/views/widgets/IShowable.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace qv::orvela
{
/** What the editor shows while another instance holds this instance's room: an overlay over the
    whole editor, dimming it, with a box that explains why this instance is silent. It has no
    buttons; it goes away by itself when the room-in-use flag clears.

    Shown, it lies above every sibling (kept on top, also over siblings added later) and takes
    every click, drag and wheel turn, so no control below, the room menu included, can be used.
    Message thread only.
*/
class RoomInUseComponent : public juce::Component, public core::IShowable
{
public:
    /** Builds the title and message labels; the owner adds the overlay hidden. */
    RoomInUseComponent();

    /** Shows or hides the overlay. */
    void setShown(bool shown) override;

    void resized() override;
    void paint(juce::Graphics& g) override;

    /** The height of the centred box in pixels. */
    static constexpr int boxHeight = 132;

private:
    juce::Label title;
    juce::Label message;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(RoomInUseComponent)
};
} // namespace qv::orvela
