/*
 * Passes each click of the button on to the trim editor as a request to show itself; nothing here
 * hides it again, so closing is left to others.
 */
#include "logic/inspector/TrimComponentVisibilityPresenter.h"

namespace qv::orvela::core
{

TrimComponentVisibilityPresenter::TrimComponentVisibilityPresenter(std::unique_ptr<IButton> button,
                                                                   IShowable& trimDialog)
    : trimButton(std::move(button)),
      trimEditor(trimDialog)
{
    trimButton->addListener(this);
}

TrimComponentVisibilityPresenter::~TrimComponentVisibilityPresenter()
{
    trimButton->removeListener(this);
}

void TrimComponentVisibilityPresenter::buttonClicked()
{
    trimEditor.setShown(true);
}

} // namespace qv::orvela::core
