#include "logic/shell/ManualButtonPresenter.h"

#include <utility>

namespace qv::orvela::core
{

ManualButtonPresenter::ManualButtonPresenter(std::unique_ptr<IButton> helpButton, std::unique_ptr<IManual> manualToOpen)
    : button(std::move(helpButton)), manual(std::move(manualToOpen))
{
    button->addListener(this);
}

ManualButtonPresenter::~ManualButtonPresenter()
{
    button->removeListener(this);
}

void ManualButtonPresenter::buttonClicked()
{
    manual->open();
}

} // namespace qv::orvela::core
