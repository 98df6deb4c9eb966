/*
 * A click only writes the shared tab value; the toggle state is set in the value's callback, so it
 * also follows selections made elsewhere.
 */
#include "logic/gesture_editor/SubEditorTabButtonPresenter.h"

#include <utility>

namespace qv::orvela::core
{

SubEditorTabButtonPresenter::SubEditorTabButtonPresenter(std::unique_ptr<IButton> tabButton,
                                                         IValue<SubEditorTab>& selectedTab, SubEditorTab tabOfButton)
    : button(std::move(tabButton)),
      tab(selectedTab),
      buttonTab(tabOfButton)
{
    button->addListener(this);
    tab.addListener(this);
    valueChanged(tab.get());
}

SubEditorTabButtonPresenter::~SubEditorTabButtonPresenter()
{
    tab.removeListener(this);
    button->removeListener(this);
}

void SubEditorTabButtonPresenter::buttonClicked()
{
    tab.set(buttonTab);
}

void SubEditorTabButtonPresenter::valueChanged(SubEditorTab selected)
{
    // With Motion selected, a Motion button gets true and an Elevation button false.
    button->setToggled(selected == buttonTab);
}

} // namespace qv::orvela::core
