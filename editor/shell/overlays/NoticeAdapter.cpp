/*
 * Passes a presenter's texts to the overlay and keeps the number of its latest notice, so
 * withdraw() leaves anything shown later alone.
 */
#include "editor/shell/overlays/NoticeAdapter.h"

#include "editor/shell/overlays/ConfirmationComponent.h"
#include "editor/shell/overlays/OverlayText.h"

namespace qv::orvela
{
NoticeAdapter::NoticeAdapter(ConfirmationComponent& overlay) : component(&overlay) {}

void NoticeAdapter::notify(const std::string& title, const std::string& message, const std::string& buttonText)
{
    component->showNotice(toOverlayText(title), toOverlayText(message), toOverlayText(buttonText));
    // Read right after showing, while the latest number is still this notice's.
    lastShown = component->getLatestShowing();
}

void NoticeAdapter::withdraw()
{
    component->withdraw(lastShown);
}
} // namespace qv::orvela
