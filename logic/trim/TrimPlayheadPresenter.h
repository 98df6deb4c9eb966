#pragma once

#include "core/editing/ITrimDraft.h"
#include "core/factory/IPresenter.h"
#include "core/ports/IClock.h"
#include "core/ports/ISamplePlayer.h"
#include "core/views/widgets/IPlayhead.h"

#include <memory>

namespace qv::orvela::core
{

/** The playhead line of the trim waveform: while the preview plays it follows the sounding
    point, mapped through the selected range into the visible window, and it hides whenever
    that point lies outside the window or nothing plays. Message thread. */
class TrimPlayheadPresenter : public IPresenter, public IClock::Listener
{
public:
    /** Takes the playhead and the clock; player and draft must outlive the presenter. Starts
        with the playhead hidden. */
    TrimPlayheadPresenter(std::unique_ptr<IPlayhead> playhead, std::unique_ptr<IClock> clock,
                          ISamplePlayer& previewPlayer, ITrimDraft& draft);
    /** Unregisters from the clock. */
    ~TrimPlayheadPresenter() override;

    TrimPlayheadPresenter(const TrimPlayheadPresenter&) = delete;
    TrimPlayheadPresenter& operator=(const TrimPlayheadPresenter&) = delete;

    void onClockTick() override;

private:
    std::unique_ptr<IPlayhead> playhead;
    std::unique_ptr<IClock> clock;
    ISamplePlayer& player;
    ITrimDraft& draft;
};

} // namespace qv::orvela::core
