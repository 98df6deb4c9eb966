#include "audio/players/SamplePlayer.h"

#include <algorithm>

namespace qv::orvela::audio
{

namespace
{
dsp::BufferView stereoView(std::vector<float>& left, std::vector<float>& right, std::size_t frames) noexcept
{
    dsp::BufferView view;
    view.channels[0] = left.data();
    view.channels[1] = right.data();
    view.numChannels = 2;
    view.numFrames = frames;
    return view;
}
} // namespace

SamplePlayer::SamplePlayer(double sampleRate, std::size_t blockSize, EngineCommandQueue& queue,
                           ReleasedClipRing& released, std::uint64_t playerIndex, dsp::IFactory&,
                           PlaybackActivity* playbackActivity)
    : binauralVoice(blockSize),
      dryVoice(blockSize),
      equalizer(sampleRate, blockSize),
      commandQueue(&queue),
      releasedClips(&released),
      activity(playbackActivity),
      index(playerIndex),
      fader(sampleRate, blockSize),
      tails(sampleRate, blockSize)
{
    sizeBuffers(blockSize);
}

void SamplePlayer::sizeBuffers(std::size_t blockSize)
{
    sendLeft.assign(blockSize, 0.0f);
    sendRight.assign(blockSize, 0.0f);
    mainLeft.assign(blockSize, 0.0f);
    mainRight.assign(blockSize, 0.0f);
    sendView = {};
}

// ---- posting (any thread) ----

bool SamplePlayer::post(EngineCommandCode code, float value, std::uint64_t dueFrame,
                        const core::AudioClip* clip) noexcept
{
    EngineCommand command = EngineCommand::make(code, index, value, dueFrame);
    command.setClip(clip);
    return commandQueue->post(command);
}

bool SamplePlayer::setBinauralClip(const core::AudioClip* clip)
{
    return post(EngineCommandCode::SetBinauralClip, 0.0f, 0, clip);
}

bool SamplePlayer::setDryClip(const core::AudioClip* clip)
{
    return post(EngineCommandCode::SetDryClip, 0.0f, 0, clip);
}

void SamplePlayer::startAt(std::size_t delayFrames)
{
    (void)post(EngineCommandCode::StartAt, 0.0f, delayFrames);
}

void SamplePlayer::play()
{
    (void)post(EngineCommandCode::Play);
}

void SamplePlayer::togglePlay()
{
    (void)post(EngineCommandCode::TogglePlay);
}

void SamplePlayer::stopAt(std::size_t delayFrames)
{
    (void)post(EngineCommandCode::StopAt, 0.0f, delayFrames);
}

void SamplePlayer::stop()
{
    (void)post(EngineCommandCode::Stop);
}

bool SamplePlayer::setLowGain(float gain)
{
    return post(EngineCommandCode::SetLowGain, gain);
}

bool SamplePlayer::setMidGain(float gain)
{
    return post(EngineCommandCode::SetMidGain, gain);
}

bool SamplePlayer::setHighGain(float gain)
{
    return post(EngineCommandCode::SetHighGain, gain);
}

bool SamplePlayer::setGain(float gain)
{
    return post(EngineCommandCode::SetGain, gain);
}

bool SamplePlayer::setSendLevel(float level)
{
    return post(EngineCommandCode::SetSendLevel, level);
}

bool SamplePlayer::isPlaying() const
{
    return publishedPlaying.load();
}

float SamplePlayer::getPlayhead() const
{
    return publishedPlayhead.load();
}

// ---- command handlers (audio thread) ----

void SamplePlayer::cancelPendingStop() noexcept
{
    stopOffset = noOffset;
    fader.cancel();
}

// A note that still sounds when its clip starts again fades out as a released one would, from
// the frame the new note starts (or an earlier pending stop), instead of stopping dead.
void SamplePlayer::keepTailOfSoundingNote(std::size_t newStartFrame) noexcept
{
    if (!playing || binauralVoice.getClipFrames() == 0)
        return;
    const std::size_t from = startPending ? startOffset : 0;
    if (startPending && from >= newStartFrame)
        return; // the note would not have sounded before the new one
    if (fader.isFading())
        tails.begin(position, from, from, fader.getRemaining());
    else
        tails.begin(position, from, std::min(stopOffset, newStartFrame), tails.getFadeLength());
}

void SamplePlayer::beginNote(std::size_t startFrame) noexcept
{
    playing = true;
    position = 0;
    startOffset = startFrame;
    startPending = true;
    cancelPendingStop();
}

void SamplePlayer::handlePlay(const EngineCommand&) noexcept
{
    // A player that is stopping (or paused mid-fade) starts over rather than resuming the tail.
    if (stopOffset != noOffset || fader.isFading())
    {
        keepTailOfSoundingNote(0);
        beginNote(startOffset);
        return;
    }
    startPending = startPending || !playing;
    playing = true;
    cancelPendingStop();
}

void SamplePlayer::handleStartAt(const EngineCommand& command) noexcept
{
    const auto startFrame = static_cast<std::size_t>(command.dueFrame);
    keepTailOfSoundingNote(startFrame);
    beginNote(startFrame);
}

void SamplePlayer::handleTogglePlay(const EngineCommand&) noexcept
{
    playing = !playing;
    if (playing)
    {
        startPending = true;
        cancelPendingStop();
    }
    else
    {
        // A pause is immediate; so is the end of any note that was fading out.
        tails.clear();
    }
}

void SamplePlayer::handleStop(const EngineCommand&) noexcept
{
    if (playing)
        stopOffset = 0;
    else
        position = 0;
}

void SamplePlayer::handleStopAt(const EngineCommand& command) noexcept
{
    // A start resets the stop, so of the stops that reach one note the earliest ends it: a later
    // one (the note-off of a start a flood refused) must not stretch the note to its frame.
    stopOffset = std::min(stopOffset, static_cast<std::size_t>(command.dueFrame));
}

void SamplePlayer::handleSetLowGain(const EngineCommand& command) noexcept
{
    equalizer.setLowGain(command.value);
}

void SamplePlayer::handleSetMidGain(const EngineCommand& command) noexcept
{
    equalizer.setMidGain(command.value);
}

void SamplePlayer::handleSetHighGain(const EngineCommand& command) noexcept
{
    equalizer.setHighGain(command.value);
}

void SamplePlayer::handleSetGain(const EngineCommand& command) noexcept
{
    binauralVoice.setGain(command.value);
    dryVoice.setGain(command.value);
}

void SamplePlayer::handleSetSendLevel(const EngineCommand& command) noexcept
{
    sendLevel = command.value;
}

void SamplePlayer::release(const core::AudioClip* clip) noexcept
{
    // A full ring drops the pointer: the message thread then frees the clip by its idle purge.
    if (clip != nullptr)
        releasedClips->push(clip);
}

void SamplePlayer::handleSetBinauralClip(const EngineCommand& command) noexcept
{
    // A tail reads the clip that goes back to the message thread: it must not outlive it.
    tails.clear();
    release(binauralVoice.exchangeClip(command.clip()));
    position = 0;
}

void SamplePlayer::handleSetDryClip(const EngineCommand& command) noexcept
{
    tails.clear();
    release(dryVoice.exchangeClip(command.clip()));
}

// ---- rendering (audio thread) ----

void SamplePlayer::publish() noexcept
{
    const std::size_t dryFrames = dryVoice.getClipFrames();
    const std::size_t reference = dryFrames != 0 ? dryFrames : binauralVoice.getClipFrames();
    const float playhead =
        reference == 0 ? 0.0f : std::min(1.0f, static_cast<float>(static_cast<double>(position) / reference));
    // Plain release stores: the readers only load, and a full fence per player and sub-block
    // would be paid on the audio thread for nothing.
    const bool wasPlaying = publishedPlaying.load(std::memory_order_relaxed);
    publishedPlaying.store(playing, std::memory_order_release);
    publishedPlayhead.store(playhead, std::memory_order_release);
    // Counted after the state is out: whoever sees the count move reads the new state.
    if (activity != nullptr && wasPlaying && !playing)
        activity->reportEnd();
}

// A stopped player's next note starts from silence in its filters too. Their memory at this
// point holds whatever followed the end of the sound up to the end of the sub-block, and where
// a sub-block ends depends on the host's block sizes.
void SamplePlayer::stopAndRewind() noexcept
{
    playing = false;
    position = 0;
    startPending = false;
    fader.cancel();
    tails.clear();
    equalizer.clearMemory();
}

void SamplePlayer::placeSend(const dsp::BufferView& dry, std::size_t frames, bool fading) noexcept
{
    frames = std::min(frames, dry.numFrames);
    const float* dryLeft = dry.channels[0];
    const float* dryRight = dry.channels[1];
    if (!fading)
    {
        // The common case, a player in mid-clip: one plain scaling pass the compiler vectorises.
        for (std::size_t k = 0; k < frames; ++k)
        {
            sendLeft[k] = dryLeft[k] * sendLevel;
            sendRight[k] = dryRight[k] * sendLevel;
        }
    }
    else
    {
        for (std::size_t k = 0; k < frames; ++k)
        {
            const float scale = sendLevel * fader.gain(k);
            sendLeft[k] = dryLeft[k] * scale;
            sendRight[k] = dryRight[k] * scale;
        }
    }
    sendView = stereoView(sendLeft, sendRight, frames);
}

void SamplePlayer::placeFadedMain(const dsp::BufferView& binaural, std::size_t frames) noexcept
{
    frames = std::min(frames, binaural.numFrames);
    for (std::size_t k = 0; k < frames; ++k)
    {
        mainLeft[k] = binaural.channels[0][k] * fader.gain(k);
        mainRight[k] = binaural.channels[1][k] * fader.gain(k);
    }
}

// Both voices in one pass. Without a dry clip the dry channels' filters keep their memory, as
// they did while no dry sound ran through them.
void SamplePlayer::filter(const dsp::BufferView& binaural, const dsp::BufferView& dry) noexcept
{
    const bool hasDry = dry.numChannels > 0;
    equalizer.process({binaural.channels[0], binaural.channels[1], hasDry ? dry.channels[0] : nullptr,
                       hasDry ? dry.channels[1] : nullptr},
                      binaural.numFrames);
}

// Starts the stop fade when a stop falls in this block and fills its gains; true when this
// block fades.
bool SamplePlayer::fadeThisBlock(std::size_t frames, std::size_t stopFrame) noexcept
{
    const bool fading = fader.isFading() || stopFrame < frames;
    if (fading)
    {
        const bool newFade = !fader.isFading();
        if (newFade)
            fader.start();
        fader.fillGains(frames, newFade ? stopFrame : 0);
    }
    return fading;
}

dsp::BufferView SamplePlayer::render(std::size_t blockFrames) noexcept
{
    sendView = {};
    if (!playing)
    {
        publish();
        return {};
    }
    const std::size_t clipFrames = binauralVoice.getClipFrames();
    if (clipFrames == 0)
    {
        // Nothing rendered yet: a start leaves the player stopped after one silent sub-block.
        stopAndRewind();
        publish();
        return {};
    }

    // Counted when the note begins to render, not when the published state turns: a note shorter
    // than a sub-block never shows as playing, and a re-pressed key never stops playing.
    if (startPending && activity != nullptr)
        activity->reportStart(static_cast<std::size_t>(index));

    const std::size_t n = std::min(blockFrames, mainLeft.size());
    const std::size_t start = std::min(startOffset, n);
    const std::size_t stopFrame = std::min(stopOffset, n);
    startOffset = 0;
    stopOffset = noOffset;
    startPending = false;
    const bool fading = fadeThisBlock(n, stopFrame);

    // Both voices give the whole block, silent before the note's start, with the fading ends of
    // notes cut short by a re-press mixed in before the equalizer.
    const dsp::BufferView binaural = binauralVoice.read(position, n, start);
    const dsp::BufferView dry = dryVoice.read(position, n, start);
    if (!tails.isEmpty())
        tails.mixInto(binauralVoice, binaural, dryVoice, dry, n);
    filter(binaural, dry);
    if (dry.numChannels > 0)
        placeSend(dry, n, fading);

    dsp::BufferView main = binaural;
    if (fading)
    {
        placeFadedMain(binaural, n);
        main = stereoView(mainLeft, mainRight, n);
    }

    const std::size_t frames = n - start;
    position += std::min(clipFrames - std::min(clipFrames, position), frames);
    if ((fading && !fader.isFading()) || position >= clipFrames)
        stopAndRewind();
    publish();
    return main;
}

void SamplePlayer::prepare(double sampleRate, std::size_t blockSize, dsp::IFactory&)
{
    playing = false;
    position = 0;
    startOffset = 0;
    stopOffset = noOffset;
    startPending = false;
    fader.prepare(sampleRate, blockSize);
    tails.prepare(sampleRate, blockSize);
    binauralVoice.prepare(blockSize);
    dryVoice.prepare(blockSize);
    equalizer.prepare(sampleRate, blockSize);
    sizeBuffers(blockSize);
    publish();
}

} // namespace qv::orvela::audio
