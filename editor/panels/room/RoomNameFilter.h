#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace qv::orvela
{
/** The room editor's name field's input filter: typed or pasted text comes in with a blank for
    each run of control characters (a pasted tab or line break), by the rule every room name is
    made by (core::replaceControlCharacters), so the field shows the name Save will keep.
    Message thread only, like the editor it filters. */
class RoomNameFilter : public juce::TextEditor::InputFilter
{
public:
    juce::String filterNewText(juce::TextEditor& editor, const juce::String& newInput) override;
};
} // namespace qv::orvela
