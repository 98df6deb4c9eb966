/*
 * Passes incoming text as UTF-8 through the core's control character rule and decodes the result
 * as UTF-8.
 */
#include "editor/panels/room/RoomNameFilter.h"

#include "core/editing/Names.h"

namespace qv::orvela
{
juce::String RoomNameFilter::filterNewText(juce::TextEditor&, const juce::String& newInput)
{
    return juce::String::fromUTF8(core::replaceControlCharacters(newInput.toStdString()).c_str());
}
} // namespace qv::orvela
