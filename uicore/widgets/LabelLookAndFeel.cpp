/*
 * Supplies the default text colour, which a colour set on the label itself overrides.
 */
#include "uicore/widgets/LabelLookAndFeel.h"

#include "uicore/theme/Theme.h"

namespace qv::uicore
{
LabelLookAndFeel::LabelLookAndFeel()
{
    setColour(juce::Label::textColourId, Theme::text);
}
} // namespace qv::uicore
