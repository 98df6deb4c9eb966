/*
 * Maps the view mode to the visibility of one view, on construction and on each change; every mode
 * but Edit hides it.
 */
#include "logic/shell/MainShowablePresenter.h"

namespace qv::orvela::core
{

MainShowablePresenter::MainShowablePresenter(IShowable& view, IValue<ViewMode>& mode) : editView(view), viewMode(mode)
{
    viewMode.addListener(this);
    valueChanged(viewMode.get());
}

MainShowablePresenter::~MainShowablePresenter()
{
    viewMode.removeListener(this);
}

void MainShowablePresenter::valueChanged(ViewMode mode)
{
    editView.setShown(mode == ViewMode::Edit);
}

} // namespace qv::orvela::core
