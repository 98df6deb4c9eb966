// The presenters of the trim editor and its services.
#include "logic/factory/Factory.h"

#include "logic/trim/TrimPlayheadPresenter.h"
#include "logic/trim/TrimPreviewPresenter.h"
#include "logic/trim/TrimSourceNameLabelPresenter.h"
#include "logic/trim/TrimWaveformPresenter.h"
#include "logic/trim/TrimZoomPresenter.h"

#include <memory>
#include <utility>

namespace qv::orvela::core
{

// Creates the presenters of the trim editor, which meet in a few shared objects and not through
// one another. The waveform, zoom and playhead presenters borrow a trim draft, so giving them the
// same draft keeps them on the same range. The waveform, preview and source name presenters
// likewise borrow a tracker for the selected gesture. Widgets, clocks and dialog visibility values
// are handed over, so each presenter needs its own. The draft, the tracker and the preview player
// must outlive the presenters that use them.
std::unique_ptr<IPresenter>
    Factory::createTrimWaveformPresenter(std::unique_ptr<ITrimWaveform> waveform,
                                         std::unique_ptr<ITrimNavigator> navigator, std::unique_ptr<IButton> trimButton,
                                         IShowable& trimEditor, ISelectedGestureTracker& tracker,
                                         std::unique_ptr<ITrimCommitter> committer, ITrimDraft& draft,
                                         std::unique_ptr<INotice> notice, std::unique_ptr<IValue<bool>> dialogVisible)
{
    return std::make_unique<TrimWaveformPresenter>(std::move(waveform), std::move(navigator), std::move(trimButton),
                                                   trimEditor, tracker, std::move(committer), draft, std::move(notice),
                                                   std::move(dialogVisible));
}

// One class serves both zoom directions: the caller makes one presenter per button, with a
// different direction for each, over the same draft. The number is passed on as given, with no
// range check here.
std::unique_ptr<IPresenter> Factory::createTrimZoomPresenter(std::unique_ptr<IButton> button, ITrimDraft& draft,
                                                             std::int32_t direction)
{
    return std::make_unique<TrimZoomPresenter>(std::move(button), draft, direction);
}

// The dialog visibility comes as a unique_ptr, so this presenter and the waveform presenter each
// need a separate value object even when both report on the same dialog.
std::unique_ptr<IPresenter> Factory::createTrimPreviewPresenter(std::unique_ptr<IButton> playButton,
                                                                std::unique_ptr<IClock> clock,
                                                                std::unique_ptr<IValue<bool>> dialogVisible,
                                                                ISamplePlayer& previewPlayer, ITrimPreview& preview,
                                                                ISelectedGestureTracker& tracker)
{
    return std::make_unique<TrimPreviewPresenter>(std::move(playButton), std::move(clock), std::move(dialogVisible),
                                                  previewPlayer, preview, tracker);
}

// Reads from the preview player, which should be the one given to the preview presenter, or the
// playhead would follow a different sound from the one being heard.
std::unique_ptr<IPresenter> Factory::createTrimPlayheadPresenter(std::unique_ptr<IPlayhead> playhead,
                                                                 std::unique_ptr<IClock> clock,
                                                                 ISamplePlayer& previewPlayer, ITrimDraft& draft)
{
    return std::make_unique<TrimPlayheadPresenter>(std::move(playhead), std::move(clock), previewPlayer, draft);
}

// Borrows both the tracker and the sample pool and owns just the label, so a pool that is replaced
// by a new object would need a new presenter too.
std::unique_ptr<IPresenter> Factory::createTrimSourceNameLabelPresenter(std::unique_ptr<ILabel> label,
                                                                        ISelectedGestureTracker& tracker,
                                                                        ISamplePool& pool)
{
    return std::make_unique<TrimSourceNameLabelPresenter>(std::move(label), tracker, pool);
}

} // namespace qv::orvela::core
