/*
 * Passes notices and questions on to one overlay component. notify() stores the showing reported
 * right after its own notice, and withdraw() hands that value back to say which notice is meant.
 */
#include "editor/shell/overlays/ConfirmationAdapter.h"

#include "editor/shell/overlays/ConfirmationComponent.h"
#include "editor/shell/overlays/OverlayText.h"

#include <utility>

namespace qv::orvela
{
ConfirmationAdapter::ConfirmationAdapter(ConfirmationComponent& overlay) : component(&overlay) {}

void ConfirmationAdapter::notify(const std::string& title, const std::string& message, const std::string& buttonText)
{
    component->showNotice(toOverlayText(title), toOverlayText(message), toOverlayText(buttonText));
    lastNotice = component->getLatestShowing();
}

void ConfirmationAdapter::withdraw()
{
    component->withdraw(lastNotice);
}

void ConfirmationAdapter::confirm(const std::string& title, const std::string& message, const std::string& confirmText,
                                  const std::string& cancelText, std::function<void()> onConfirm)
{
    // Stays empty when onConfirm is empty, since calling an empty std::function would throw.
    std::function<void()> answer;
    // The overlay may hold this answer for longer than its asker exists; once the last owner of
    // alive is gone, run is not called.
    if (onConfirm)
        answer = [asker = std::weak_ptr<const bool>(alive), run = std::move(onConfirm)]
        {
            if (!asker.expired())
                run();
        };
    component->show(toOverlayText(title), toOverlayText(message), toOverlayText(confirmText), toOverlayText(cancelText),
                    std::move(answer));
}
} // namespace qv::orvela
