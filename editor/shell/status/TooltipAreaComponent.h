#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <string>

namespace qv::orvela
{
/** Gives a fixed tooltip to a component that cannot carry one itself (the on-screen keyboard is
    no tooltip client): it holds that component as its only child, filling it, so the status line
    finds this area's tooltip when it walks up from anything inside.
    Message thread only. The child is not owned and must outlive this area's use of it.
*/
class TooltipAreaComponent : public juce::Component, public juce::SettableTooltipClient
{
public:
    /** Takes the UTF-8 tooltip and adds the child, visible. */
    TooltipAreaComponent(juce::Component& child, const std::string& tooltip);

    /** The child gets the whole area. */
    void resized() override;

private:
    juce::Component* child;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(TooltipAreaComponent)
};
} // namespace qv::orvela
