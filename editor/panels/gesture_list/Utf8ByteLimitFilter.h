#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace qv::orvela
{
/** A text-editor input filter that keeps the whole text within a number of UTF-8 bytes, the
    measure the model's rules use for names (an accented letter takes two bytes, many symbols
    three or four). Typed or pasted text is cut before the first character that would not fit;
    text replacing a selection may use the selection's bytes. Characters are never split.
    Message thread only, like the editor it filters. */
class Utf8ByteLimitFilter : public juce::TextEditor::InputFilter
{
public:
    /** A filter allowing at most maxBytes bytes in the editor. */
    explicit Utf8ByteLimitFilter(int maxBytes);

    juce::String filterNewText(juce::TextEditor& editor, const juce::String& newInput) override;

    /** The number of bytes text takes in UTF-8. */
    static int countBytes(const juce::String& text);

private:
    int maxBytes;
};
} // namespace qv::orvela
