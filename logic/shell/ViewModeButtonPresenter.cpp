/*
 * Links one button to one fixed view mode. Clicks write that mode to the shared value, and changes
 * of the value come back through valueChanged to set the toggle state.
 */
#include "logic/shell/ViewModeButtonPresenter.h"

#include <utility>

namespace qv::orvela::core
{

ViewModeButtonPresenter::ViewModeButtonPresenter(std::unique_ptr<IButton> viewButton, IValue<ViewMode>& mode,
                                                 ViewMode modeOfButton)
    : button(std::move(viewButton)),
      viewMode(mode),
      buttonMode(modeOfButton)
{
    button->addListener(this);
    viewMode.addListener(this);
    valueChanged(viewMode.get());
}

ViewModeButtonPresenter::~ViewModeButtonPresenter()
{
    viewMode.removeListener(this);
    button->removeListener(this);
}

void ViewModeButtonPresenter::buttonClicked()
{
    // Sets rather than flips, so clicking the current view's button keeps that view.
    viewMode.set(buttonMode);
}

void ViewModeButtonPresenter::valueChanged(ViewMode mode)
{
    button->setToggled(mode == buttonMode);
}

} // namespace qv::orvela::core
