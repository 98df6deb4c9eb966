#pragma once

#include "core/editing/IClipTrimmer.h"
#include "core/editing/ISelectedGestureTracker.h"
#include "core/editing/ITrimDraft.h"
#include "core/editing/ITrimPreview.h"
#include "core/ports/IAudioDecoder.h"
#include "core/ports/ISamplePlayer.h"
#include "core/rendering/IClipRetirement.h"

#include <memory>
#include <string>

namespace qv::orvela::core
{

class IFactory;

/** The one ITrimPreview. The decoded source is kept while the sample path stays the same, so
    repeated previews only cut. A replaced excerpt goes to the clip retirement, never straight to
    destruction, because the audio thread may still be reading it. The selection's length follows
    the tracker and the draft; the sound's length behind it is read from the file's header once
    per path. The player, the retirement, the tracker and the draft must outlive it. Message
    thread. */
class TrimPreview : public ITrimPreview, public ISelectedGestureTracker::Listener, public ITrimDraft::Listener
{
public:
    /** Takes the decoder; makes its clip trimmer and duration values through factory; registers
        on the tracker and the draft. */
    TrimPreview(std::unique_ptr<IAudioDecoder> decoder, ISamplePlayer& previewPlayer, IClipRetirement& retirement,
                ISelectedGestureTracker& tracker, ITrimDraft& draft, IFactory& factory);
    /** Unregisters, stops the player, clears its clip and retires the last excerpt. */
    ~TrimPreview() override;

    TrimPreview(const TrimPreview&) = delete;
    TrimPreview& operator=(const TrimPreview&) = delete;

    void startPreview() override;
    IValue<float>& getPreviewDuration() override { return *previewDuration; }
    IValue<float>& getSelectionDuration() override { return *selectionDuration; }

    void selectedGestureChanged() override;
    void viewChanged() override {}
    void trimChanged() override;

private:
    bool loadSource();
    void updateSelectionDuration();

    std::unique_ptr<IAudioDecoder> decoder;
    std::unique_ptr<IClipTrimmer> clipTrimmer;
    ISamplePlayer& player;
    IClipRetirement& retirement;
    ISelectedGestureTracker& tracker;
    ITrimDraft& draft;
    std::unique_ptr<IValue<float>> previewDuration;
    std::unique_ptr<IValue<float>> selectionDuration;
    std::string measuredPath;
    double measuredSeconds = 0.0;
    std::string sourcePath;
    std::shared_ptr<const AudioClip> source;
    std::shared_ptr<const AudioClip> preview;
};

} // namespace qv::orvela::core
