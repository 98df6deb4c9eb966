/*
 * Gives labels that use this look the theme's text colour.
 */
#include "uicore/LabelLookAndFeel.h"

#include "uicore/Theme.h"

namespace qv::uicore
{
LabelLookAndFeel::LabelLookAndFeel()
{
    setColour(juce::Label::textColourId, Theme::text);
}
} // namespace qv::uicore
