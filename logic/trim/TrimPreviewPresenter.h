#pragma once

#include "core/editing/ISelectedGestureTracker.h"
#include "core/editing/ITrimPreview.h"
#include "core/factory/IPresenter.h"
#include "core/ports/IClock.h"
#include "core/ports/ISamplePlayer.h"
#include "core/values/IValue.h"
#include "core/views/widgets/IButton.h"

#include <memory>

namespace qv::orvela::core
{

/** The trim dialog's play button. A click while the preview plays stops it; otherwise the
    tracked sound is cut with the current draft and played. Hiding the dialog stops the preview.
    The preview player only ever plays an excerpt made for the gesture tracked now: when the
    tracked gesture changes the player is stopped and its excerpt counts as gone (the preview
    duration reads 0) until a new one is made, so a stale excerpt of another gesture is never
    heard even when the next cut fails. Message thread. */
class TrimPreviewPresenter : public IPresenter,
                             public IButton::Listener,
                             public IClock::Listener,
                             public IValue<bool>::Listener,
                             public ISelectedGestureTracker::Listener
{
public:
    /** Takes the button, the clock and the dialog's visibility value; previewPlayer, preview
        and tracker must outlive the presenter. Shows the playing state at once. */
    TrimPreviewPresenter(std::unique_ptr<IButton> playButton, std::unique_ptr<IClock> clock,
                         std::unique_ptr<IValue<bool>> dialogVisible, ISamplePlayer& previewPlayer,
                         ITrimPreview& preview, ISelectedGestureTracker& tracker);
    /** Unregisters from the tracker, the visibility value, the clock and the button. */
    ~TrimPreviewPresenter() override;

    TrimPreviewPresenter(const TrimPreviewPresenter&) = delete;
    TrimPreviewPresenter& operator=(const TrimPreviewPresenter&) = delete;

    void buttonClicked() override;
    void onClockTick() override;
    void valueChanged(bool visible) override;
    void selectedGestureChanged() override;

private:
    std::unique_ptr<IButton> playButton;
    std::unique_ptr<IClock> clock;
    std::unique_ptr<IValue<bool>> dialogVisible;
    ISamplePlayer& player;
    ITrimPreview& preview;
    ISelectedGestureTracker& tracker;
};

} // namespace qv::orvela::core
