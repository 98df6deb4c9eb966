#include "uicore/widgets/ComboBox.h"

namespace qv::uicore
{

namespace
{

// Called by the popup while it closes on a picked item, before it would hand the pick on through
// the message loop. The pick is delivered here, once: the popup is then told that nothing was
// picked, so the framework's late delivery never comes. It would select the item again after a
// listener had refused the pick and put the box back, and send the refused pick a second time.
class SelectAtOnce : public juce::PopupMenu::CustomCallback
{
public:
    SelectAtOnce(juce::ComboBox& box, int id) : comboBox(&box), itemId(id) {}

    bool menuItemTriggered() override
    {
        if (comboBox != nullptr)
            comboBox->setSelectedId(itemId, juce::sendNotificationSync);
        return false;
    }

private:
    juce::Component::SafePointer<juce::ComboBox> comboBox;
    int itemId;
};

} // namespace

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

void ComboBox::showPopup()
{
    // The popup is made from a copy of the root menu, callbacks included; items added since the
    // last popup get theirs here.
    for (juce::PopupMenu::MenuItemIterator it(*getRootMenu(), true); it.next();)
    {
        auto& item = it.getItem();
        if (item.itemID != 0 && item.customCallback == nullptr)
            item.customCallback = new SelectAtOnce(*this, item.itemID);
    }
    juce::ComboBox::showPopup();
}

} // namespace qv::uicore
