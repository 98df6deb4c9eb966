/*
 * Converts UTF-8 text and sets it on the label with notification off, keeping no copy.
 */
#include "editor/shell/adapters/LabelAdapter.h"

#include "editor/shell/adapters/Utf8Text.h"

namespace qv::orvela
{

LabelAdapter::LabelAdapter(juce::Label& l) : label(&l) {}

void LabelAdapter::setText(const std::string& text)
{
    label->setText(toJuceString(text), juce::dontSendNotification);
}

} // namespace qv::orvela
