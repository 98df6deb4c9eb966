#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace qv::uicore
{

/** A tooltip client with a second text for while its component can take no more (an editor that
    holds the most nodes it can): a click that would add then does nothing, and the second text
    says why. A component that is never full uses juce::SettableTooltipClient. Message thread. */
class FullTooltipClient : public juce::SettableTooltipClient
{
public:
    /** The text read out while isFull(), in place of the one set with setTooltip; an empty text
        keeps the usual one. */
    void setFullTooltip(const juce::String& text) { fullTooltip = text; }

    /** The full text while isFull() and one is set, else the usual one. */
    juce::String getTooltip() override;

protected:
    /** Whether the component can take no more; never full unless a subclass says so. */
    virtual bool isFull() const { return false; }

private:
    juce::String fullTooltip;
};

} // namespace qv::uicore
