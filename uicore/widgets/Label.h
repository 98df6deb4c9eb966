#pragma once

#include "uicore/widgets/LabelLookAndFeel.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <string>

namespace qv::uicore
{
/** The library's text label: a framework label in the embedded font, centred, drawn by a
    look-and-feel of its own (see LabelLookAndFeel). Everything else is the framework label's;
    users set bounds, colours, other fonts and justification as they need. */
class Label : public juce::Label
{
public:
    /** Builds a label with the given component name and text. */
    Label(const std::string& name, const std::string& text);
    /** Detaches the own look-and-feel before freeing it. */
    ~Label() override;

private:
    std::unique_ptr<LabelLookAndFeel> lookAndFeel;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(Label)
};
} // namespace qv::uicore
