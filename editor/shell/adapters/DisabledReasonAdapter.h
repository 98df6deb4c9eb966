#pragma once

#include "core/views/widgets/IDisabledReason.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace qv::orvela
{

/** IDisabledReason on a widget's tooltip: the tooltip the widget has when the adapter is made is
    its own, given back whenever no reason is set. The widget must outlive the adapter. Message
    thread only. */
class DisabledReasonAdapter : public core::IDisabledReason
{
public:
    /** Keeps the widget's current tooltip as its own; sets nothing. */
    explicit DisabledReasonAdapter(juce::SettableTooltipClient& widget);

    void setDisabledReason(const std::string& reason) override;

private:
    juce::SettableTooltipClient* widget;
    juce::String ownTooltip;
};

} // namespace qv::orvela
