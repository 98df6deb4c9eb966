#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <limits>

namespace qv::orvela
{
/** The input filter of every name field (a room's, a gesture card's): typed or pasted text comes
    in with a blank for each run of control characters (a pasted tab or line break), by the rule
    every name is made by (core::replaceControlCharacters), so the field shows the name that will
    be kept. Where the field has a limit, the whole text also stays within a number of UTF-8 bytes,
    the measure the model's rules use for names (an accented letter takes two bytes, many symbols
    three or four): new text is cut before the first character that would not fit, text replacing
    a selection may use the selection's bytes, and a character is never split. Message thread
    only, like the editor it filters. */
class NameInputFilter : public juce::TextEditor::InputFilter
{
public:
    /** A filter allowing at most maxBytes bytes in the editor. */
    explicit NameInputFilter(int maxBytes = std::numeric_limits<int>::max());

    juce::String filterNewText(juce::TextEditor& editor, const juce::String& newInput) override;

    /** The number of bytes text takes in UTF-8. */
    static int countBytes(const juce::String& text);

private:
    int maxBytes;
};
} // namespace qv::orvela
