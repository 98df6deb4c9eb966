/*
 * Relays item ids both ways between a framework combo box and the core's listeners, staying
 * registered with the box for its own lifetime.
 */
#include "editor/shell/adapters/ComboBoxAdapter.h"

namespace qv::orvela
{

ComboBoxAdapter::ComboBoxAdapter(juce::ComboBox& box) : comboBox(&box)
{
    comboBox->addListener(this);
}

ComboBoxAdapter::~ComboBoxAdapter()
{
    comboBox->removeListener(this);
}

void ComboBoxAdapter::setSelectedId(int id)
{
    comboBox->setSelectedId(id, juce::dontSendNotification);
}

void ComboBoxAdapter::addListener(core::IComboBox::Listener* listener)
{
    listeners.add(listener);
}

void ComboBoxAdapter::removeListener(core::IComboBox::Listener* listener)
{
    listeners.remove(listener);
}

void ComboBoxAdapter::comboBoxChanged(juce::ComboBox*)
{
    // Read once before the walk, so each listener gets the same id even if an earlier one selects
    // another.
    const int id = comboBox->getSelectedId();
    listeners.notify([id](core::IComboBox::Listener& l) { l.selectionChanged(id); });
}

} // namespace qv::orvela
