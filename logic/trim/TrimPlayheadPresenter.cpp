/*
 * Moves the playhead line on each clock tick from the player's progress and the draft's trim
 * range, and hides it when there is nothing to show.
 */
#include "logic/trim/TrimPlayheadPresenter.h"

namespace qv::orvela::core
{

TrimPlayheadPresenter::TrimPlayheadPresenter(std::unique_ptr<IPlayhead> line, std::unique_ptr<IClock> tickClock,
                                             ISamplePlayer& previewPlayer, ITrimDraft& trimDraft)
    : playhead(std::move(line)),
      clock(std::move(tickClock)),
      player(previewPlayer),
      draft(trimDraft)
{
    clock->addListener(this);
    playhead->setVisible(false);
}

TrimPlayheadPresenter::~TrimPlayheadPresenter()
{
    clock->removeListener(this);
}

void TrimPlayheadPresenter::onClockTick()
{
    if (!player.isPlaying())
    {
        playhead->setVisible(false);
        return;
    }
    const float start = draft.getTrimStart();
    const float end = draft.getTrimEnd();
    // The playhead is a fraction of the trimmed range: halfway through 0.2 to 0.6 is 0.4 of the
    // file, which is then converted to the window.
    const float position = draft.toViewFraction(start + player.getPlayhead() * (end - start));
    playhead->setPosition(position);
    playhead->setVisible(position >= 0.0f && position <= 1.0f);
}

} // namespace qv::orvela::core
