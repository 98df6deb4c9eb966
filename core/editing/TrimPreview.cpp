/*
 * Cuts the drafted range out of the tracked gesture's sound and hands the excerpt to a player,
 * without starting playback itself. startPreview decodes the source if its path is new, trims it,
 * swaps the player's clip and then retires the old excerpt. Apart from that, tracker and draft
 * callbacks keep the selection's duration current from the file's header alone, with no decoding.
 */
#include "core/editing/TrimPreview.h"

#include "core/factory/IFactory.h"

namespace qv::orvela::core
{

TrimPreview::TrimPreview(std::unique_ptr<IAudioDecoder> decoderToUse, ISamplePlayer& previewPlayer,
                         IClipRetirement& retirementToUse, ISelectedGestureTracker& trackerToFollow,
                         ITrimDraft& draftToRead, IFactory& factory)
    : decoder(std::move(decoderToUse)),
      clipTrimmer(factory.createClipTrimmer()),
      player(previewPlayer),
      retirement(retirementToUse),
      tracker(trackerToFollow),
      draft(draftToRead),
      previewDuration(factory.createFloatValue(0.0f)),
      selectionDuration(factory.createFloatValue(0.0f))
{
    tracker.addListener(this);
    draft.addListener(this);
    // Callbacks come only with later changes, so the first duration is worked out here.
    updateSelectionDuration();
}

TrimPreview::~TrimPreview()
{
    // Unregistering comes first, so no callback can arrive while the rest is taken down.
    draft.removeListener(this);
    tracker.removeListener(this);
    player.stop();
    // Even when the command is dropped the clip is only retired, never freed while the engine
    // may hold it.
    [[maybe_unused]] const bool cleared = player.setBinauralClip(nullptr);
    retirement.retire(std::move(preview));
}

void TrimPreview::startPreview()
{
    // On any early return the previous excerpt and its published duration stay as they were.
    if (!loadSource())
        return;
    auto excerpt =
        clipTrimmer->trim(*source, draft.getTrimStart(), draft.getTrimEnd(), draft.getFadeIn(), draft.getFadeOut());
    if (!excerpt)
        return;
    // The player gets only a raw pointer; this object keeps the clip alive, first through next and
    // then through preview.
    std::shared_ptr<const AudioClip> next = makeSharedClip(std::move(excerpt));
    // A dropped swap leaves the player on the previous excerpt, which must then stay ours.
    if (!player.setBinauralClip(next.get()))
        return;
    retirement.retire(std::move(preview));
    preview = std::move(next);
    previewDuration->set(static_cast<float>(preview->getDuration()));
}

bool TrimPreview::loadSource()
{
    const std::string path = tracker.getSamplePath();
    if (path.empty())
        return false;
    // source and sourcePath change together and only after a successful decode, so a failed path
    // is tried again at the next preview.
    if (source != nullptr && path == sourcePath)
        return true;
    auto decoded = decoder->decode(path);
    if (!decoded)
        return false; // a source loaded before stays as it was
    source = makeSharedClip(std::move(decoded));
    sourcePath = path;
    return true;
}

void TrimPreview::selectedGestureChanged()
{
    updateSelectionDuration();
}

void TrimPreview::trimChanged()
{
    updateSelectionDuration();
}

void TrimPreview::updateSelectionDuration()
{
    const std::string path = tracker.getSamplePath();
    // The path is remembered even when the header can't be read; the length then counts as 0 until
    // the path changes.
    if (path != measuredPath)
    {
        measuredPath = path;
        const auto seconds = path.empty() ? std::nullopt : decoder->readDurationSeconds(path);
        measuredSeconds = seconds.value_or(0.0);
    }
    // A range of 0.25 to 0.75 is a share of 0.5, so an 8-second sound gives a selection of 4
    // seconds.
    const double share = static_cast<double>(draft.getTrimEnd()) - static_cast<double>(draft.getTrimStart());
    selectionDuration->set(static_cast<float>(measuredSeconds * share));
}

} // namespace qv::orvela::core
