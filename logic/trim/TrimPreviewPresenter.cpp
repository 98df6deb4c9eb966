#include "logic/trim/TrimPreviewPresenter.h"

namespace qv::orvela::core
{

TrimPreviewPresenter::TrimPreviewPresenter(std::unique_ptr<IButton> button, std::unique_ptr<IClock> tickClock,
                                           std::unique_ptr<IValue<bool>> visibility, ISamplePlayer& previewPlayer,
                                           ITrimPreview& trimPreview, ISelectedGestureTracker& gestureTracker)
    : playButton(std::move(button)),
      clock(std::move(tickClock)),
      dialogVisible(std::move(visibility)),
      player(previewPlayer),
      preview(trimPreview),
      tracker(gestureTracker)
{
    playButton->addListener(this);
    clock->addListener(this);
    dialogVisible->addListener(this);
    tracker.addListener(this);
    playButton->setToggled(player.isPlaying());
}

TrimPreviewPresenter::~TrimPreviewPresenter()
{
    tracker.removeListener(this);
    dialogVisible->removeListener(this);
    clock->removeListener(this);
    playButton->removeListener(this);
}

void TrimPreviewPresenter::buttonClicked()
{
    if (player.isPlaying())
    {
        player.stop();
        return;
    }
    if (tracker.getSelectedGesture() == nullptr)
        return;
    preview.startPreview();
    // The duration is only non-zero while the player holds an excerpt made since the tracked
    // gesture last changed: a cut that failed (unreadable file, empty range, command dropped)
    // leaves it at 0, and the player, which may still hold another gesture's excerpt, stays
    // silent.
    if (preview.getPreviewDuration().get() > 0.0f)
        player.play();
}

void TrimPreviewPresenter::onClockTick()
{
    playButton->setToggled(player.isPlaying());
}

void TrimPreviewPresenter::valueChanged(bool visible)
{
    if (!visible)
        player.stop();
}

void TrimPreviewPresenter::selectedGestureChanged()
{
    // The player's clip itself stays where it is: it belongs to the preview, which retires it
    // when the next excerpt replaces it. Clearing it from here would let the engine report its
    // release before the preview hands it to the clip retirement, which would then keep it for
    // as long as the engine runs.
    player.stop();
    preview.getPreviewDuration().set(0.0f);
}

} // namespace qv::orvela::core
