#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace qv::uicore
{
/** The look-and-feel each uicore::Label owns: the framework's drawing with the library's text
    colour, so a label keeps its own look whatever look-and-feel its parents use. */
class LabelLookAndFeel : public juce::LookAndFeel_V4
{
public:
    /** Sets the label text colour to Theme::text. */
    LabelLookAndFeel();
};
} // namespace qv::uicore
