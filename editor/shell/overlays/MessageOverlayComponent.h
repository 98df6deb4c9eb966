#pragma once

#include "core/views/widgets/IShowable.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <string>

namespace qv::orvela
{
/** An overlay without buttons: a dim over its whole area with a centred box that holds a title and
    a message below it. Shown, it takes every click, drag and wheel turn over its area. Its
    children are the title and then the message. Message thread only.
*/
class MessageOverlayComponent : public juce::Component, public core::IShowable
{
public:
    /** Builds the title and message labels; the owner adds the overlay hidden. */
    MessageOverlayComponent(const std::string& titleText, int boxHeight);

    /** Shows or hides the overlay. */
    void setShown(bool shown) override;

    /** The label that carries the message. */
    juce::Label& getMessageLabel() noexcept { return message; }

    /** Shows or hides the box with its title and message, leaving the dim: while another overlay
        lies over this one, this box would show through the other's dim as a band around its box. */
    void setBoxShown(bool shown);

    void resized() override;
    void paint(juce::Graphics& g) override;

private:
    const int boxHeight;
    bool boxShown = true;
    juce::Label title;
    juce::Label message;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(MessageOverlayComponent)
};
} // namespace qv::orvela
