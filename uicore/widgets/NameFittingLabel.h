#pragma once

#include "uicore/widgets/Label.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <string>

namespace qv::uicore
{
/** A one-line label for lines that hold a name the user chose, which may be far longer than the
    line: such a line is made of a text before the name, the name and a text after it, and where
    the whole does not fit the label's width in its font, the name alone is cut short with an
    ellipsis, again whenever the label is resized. A plain text shows as any label shows it.
    Set the texts through showText only (the framework's setText bypasses the fitting). */
class NameFittingLabel : public Label
{
public:
    /** Builds a label with the given component name and no text. */
    explicit NameFittingLabel(const std::string& name);

    /** Shows a plain text, as a label does. */
    void showText(const juce::String& text);
    /** Shows before + name + after, the name cut short where the line needs it. */
    void showText(const juce::String& before, const juce::String& name, const juce::String& after);

    /** before + name + after when it fits width in font; otherwise before, the longest start of
        name (whole characters, trailing blanks dropped) that leaves room for an ellipsis, the
        ellipsis, and after. Where not even the ellipsis fits, the line keeps before, the
        ellipsis and after, for the label to fit as it can. */
    static juce::String fitName(const juce::String& before, const juce::String& name, const juce::String& after,
                                const juce::Font& font, float width);

    void resized() override;

private:
    void refit();

    bool hasName = false;
    juce::String shownBefore, shownName, shownAfter;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(NameFittingLabel)
};
} // namespace qv::uicore
