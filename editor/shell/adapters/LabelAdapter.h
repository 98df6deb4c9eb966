#pragma once

#include "core/views/widgets/ILabel.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <string>

namespace qv::orvela
{

/** ILabel over a framework label (the widget library's Label included): shows UTF-8 text without
    telling the label's own listeners. The label must outlive the adapter. Message thread only. */
class LabelAdapter : public core::ILabel
{
public:
    /** Wraps the label; registers nothing. */
    explicit LabelAdapter(juce::Label& label);

    void setText(const std::string& text) override;

private:
    juce::Label* label;
};

} // namespace qv::orvela
