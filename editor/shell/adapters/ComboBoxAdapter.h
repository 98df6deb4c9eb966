#pragma once

#include "core/views/widgets/IComboBox.h"
#include "editor/shell/adapters/AdapterListenerSet.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace qv::orvela
{

/** IComboBox over a framework combo box (the widget library's ComboBox included). Item ids pass
    unchanged; setSelectedId is silent, and the listeners hear the user's choice with the id then
    selected (0 for none). The framework reports a choice after its popup has closed and not when
    the chosen item was already selected. The box must outlive the adapter. Message thread only. */
class ComboBoxAdapter : public core::IComboBox, private juce::ComboBox::Listener
{
public:
    /** Registers with the combo box. */
    explicit ComboBoxAdapter(juce::ComboBox& comboBox);
    /** Unregisters from the combo box; the listeners are not told. */
    ~ComboBoxAdapter() override;

    ComboBoxAdapter(const ComboBoxAdapter&) = delete;
    ComboBoxAdapter& operator=(const ComboBoxAdapter&) = delete;

    void setSelectedId(int id) override;
    void addListener(core::IComboBox::Listener* listener) override;
    void removeListener(core::IComboBox::Listener* listener) override;

private:
    void comboBoxChanged(juce::ComboBox*) override;

    juce::ComboBox* comboBox;
    AdapterListenerSet<core::IComboBox::Listener> listeners;
};

} // namespace qv::orvela
