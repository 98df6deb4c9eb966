/*
 * Builds a framework label from UTF-8 strings and gives it a font and look of its own.
 */
#include "uicore/widgets/Label.h"

#include "uicore/theme/EmbeddedTypeface.h"

namespace qv::uicore
{
namespace
{
juce::String toJuceString(const std::string& text)
{
    return juce::String::fromUTF8(text.data(), static_cast<int>(text.size()));
}
} // namespace

Label::Label(const std::string& name, const std::string& text)
    : juce::Label(toJuceString(name), toJuceString(text)),
      lookAndFeel(std::make_unique<LabelLookAndFeel>())
{
    setFont(getEmbeddedTypeface());
    setLookAndFeel(lookAndFeel.get());
    setJustificationType(juce::Justification::centred);
}

Label::~Label()
{
    // Members are destroyed before the base class, which would otherwise still point to the freed
    // look-and-feel.
    setLookAndFeel(nullptr);
}
} // namespace qv::uicore
