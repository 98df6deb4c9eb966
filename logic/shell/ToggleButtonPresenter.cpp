/*
 * Ties a button and a bool value together in both directions; the value holds the state, and the
 * button only mirrors it.
 */
#include "logic/shell/ToggleButtonPresenter.h"

namespace qv::orvela::core
{

ToggleButtonPresenter::ToggleButtonPresenter(std::unique_ptr<IButton> buttonToDrive, IValue<bool>& valueToToggle)
    : button(std::move(buttonToDrive)),
      value(valueToToggle)
{
    button->addListener(this);
    value.addListener(this);
    button->setToggled(value.get());
}

ToggleButtonPresenter::~ToggleButtonPresenter()
{
    value.removeListener(this);
    button->removeListener(this);
}

void ToggleButtonPresenter::buttonClicked()
{
    // The button is not touched here: its look follows through valueChanged.
    value.set(!value.get());
}

void ToggleButtonPresenter::valueChanged(bool on)
{
    button->setToggled(on);
}

} // namespace qv::orvela::core
