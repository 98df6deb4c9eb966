#include "uicore/widgets/ComboBox.h"

namespace qv::uicore
{

ComboBox::ComboBox(const std::string& name)
    : juce::ComboBox(juce::String(name)),
      lookAndFeel(std::make_unique<ComboBoxLookAndFeel>())
{
    setLookAndFeel(lookAndFeel.get());
    setJustificationType(juce::Justification::centred);
}

ComboBox::~ComboBox()
{
    setLookAndFeel(nullptr);
    lookAndFeel.reset();
    onMouseDown = nullptr;
}

void ComboBox::mouseDown(const juce::MouseEvent& e)
{
    if (onMouseDown)
        onMouseDown();
    juce::ComboBox::mouseDown(e);
}

} // namespace qv::uicore
