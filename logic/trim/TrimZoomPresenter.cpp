/*
 * Turns clicks on one button into zoom steps of the draft, and view changes of the draft into the
 * button's enabled state.
 */
#include "logic/trim/TrimZoomPresenter.h"

namespace qv::orvela::core
{

TrimZoomPresenter::TrimZoomPresenter(std::unique_ptr<IButton> zoomButton, ITrimDraft& trimDraft,
                                     std::int32_t zoomDirection)
    : button(std::move(zoomButton)),
      draft(trimDraft),
      direction(zoomDirection)
{
    button->addListener(this);
    draft.addListener(this);
    viewChanged();
}

TrimZoomPresenter::~TrimZoomPresenter()
{
    // The draft outlives this object, so staying registered would leave it a dangling listener.
    draft.removeListener(this);
    button->removeListener(this);
}

void TrimZoomPresenter::buttonClicked()
{
    if (zoomsIn())
        draft.zoomIn();
    else
        draft.zoomOut();
}

void TrimZoomPresenter::viewChanged()
{
    // With direction 1, for example, only canZoomOut() is asked.
    button->setEnabled(zoomsIn() ? draft.canZoomIn() : draft.canZoomOut());
}

} // namespace qv::orvela::core
