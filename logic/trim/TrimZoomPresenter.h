#pragma once

#include "core/editing/ITrimDraft.h"
#include "core/factory/IPresenter.h"
#include "core/views/widgets/IButton.h"

#include <cstdint>
#include <memory>

namespace qv::orvela::core
{

/** One zoom button of the trim dialog: direction 0 halves the visible window about its centre,
    any other direction doubles it. The button is enabled while the window can still change that
    way. Message thread. */
class TrimZoomPresenter : public IPresenter, public IButton::Listener, public ITrimDraft::Listener
{
public:
    /** Takes the button; draft must outlive the presenter. Sets the enabled state at once. */
    TrimZoomPresenter(std::unique_ptr<IButton> button, ITrimDraft& draft, std::int32_t direction);
    /** Unregisters from the draft, then from the button. */
    ~TrimZoomPresenter() override;

    TrimZoomPresenter(const TrimZoomPresenter&) = delete;
    TrimZoomPresenter& operator=(const TrimZoomPresenter&) = delete;

    void buttonClicked() override;
    void viewChanged() override;

private:
    bool zoomsIn() const { return direction == 0; }

    std::unique_ptr<IButton> button;
    ITrimDraft& draft;
    std::int32_t direction;
};

} // namespace qv::orvela::core
