/*
 * Combines two observed values, the view mode and the room editor's visibility, into one shown
 * state. Both callbacks ignore their argument and lead to update, which reads both values afresh.
 */
#include "logic/shell/ObserveShowablePresenter.h"

#include <utility>

namespace qv::orvela::core
{

ObserveShowablePresenter::ObserveShowablePresenter(IShowable& view, std::unique_ptr<IValue<bool>> roomEditor,
                                                   IValue<ViewMode>& mode)
    : observeView(view),
      roomEditorVisible(std::move(roomEditor)),
      viewMode(mode)
{
    roomEditorVisible->addListener(this);
    viewMode.addListener(this);
    update();
}

ObserveShowablePresenter::~ObserveShowablePresenter()
{
    viewMode.removeListener(this);
    roomEditorVisible->removeListener(this);
}

void ObserveShowablePresenter::valueChanged(bool)
{
    update();
}

void ObserveShowablePresenter::valueChanged(ViewMode)
{
    update();
}

void ObserveShowablePresenter::update()
{
    // Both conditions must hold: Observe mode with the room editor open still hides the view.
    observeView.setShown(viewMode.get() == ViewMode::Observe && !roomEditorVisible->get());
}

} // namespace qv::orvela::core
