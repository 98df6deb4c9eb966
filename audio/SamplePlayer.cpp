/*
 * Plays a binaural clip and an optional dry clip in step from one shared position, the first as
 * the main output and the second as the reverb send. The public setters and transport calls only
 * post commands; the handlers change the state later on the audio thread, before render reads it.
 * render reads both voices, filters them, places them in the sub-block with any start offset or
 * stop fade, then advances the position. The two published atomics are how other threads see the
 * result, and replaced clips leave through the released ring.
 */
#include "audio/SamplePlayer.h"

#include <algorithm>

namespace qv::orvela::audio
{

namespace
{
// The view owns nothing: it is good until the vectors are resized or written again.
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
                           ReleasedClipRing& released, std::uint64_t playerIndex, dsp::IFactory&)
    : binauralVoice(blockSize),
      dryVoice(blockSize),
      equalizer(sampleRate, blockSize),
      commandQueue(&queue),
      releasedClips(&released),
      index(playerIndex),
      fader(sampleRate, blockSize)
{
    sizeBuffers(blockSize);
}

void SamplePlayer::sizeBuffers(std::size_t blockSize)
{
    sendLeft.assign(blockSize, 0.0f);
    sendRight.assign(blockSize, 0.0f);
    mainLeft.assign(blockSize, 0.0f);
    mainRight.assign(blockSize, 0.0f);
    // The old view may point into storage that assign has just replaced.
    sendView = {};
}

// ---- posting (any thread) ----

bool SamplePlayer::post(EngineCommandCode code, float value, std::uint64_t dueFrame,
                        const core::AudioClip* clip) noexcept
{
    // The index lets the engine route the command back to this player.
    EngineCommand command = EngineCommand::make(code, index, value, dueFrame);
    command.setClip(clip);
    return commandQueue->post(command);
}

bool SamplePlayer::setBinauralClip(const core::AudioClip* clip)
{
    // Due frame 0 makes the swap fall due in the next sub-block rendered.
    return post(EngineCommandCode::SetBinauralClip, 0.0f, 0, clip);
}

bool SamplePlayer::setDryClip(const core::AudioClip* clip)
{
    return post(EngineCommandCode::SetDryClip, 0.0f, 0, clip);
}

void SamplePlayer::startAt(std::size_t delayFrames)
{
    (void) post(EngineCommandCode::StartAt, 0.0f, delayFrames);
}

void SamplePlayer::play()
{
    (void) post(EngineCommandCode::Play);
}

void SamplePlayer::togglePlay()
{
    (void) post(EngineCommandCode::TogglePlay);
}

void SamplePlayer::stopAt(std::size_t delayFrames)
{
    (void) post(EngineCommandCode::StopAt, 0.0f, delayFrames);
}

void SamplePlayer::stop()
{
    (void) post(EngineCommandCode::Stop);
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
    // Reports the last published state, so a play just posted does not show until the audio thread
    // has handled it and rendered.
    return publishedPlaying.load();
}

float SamplePlayer::getPlayhead() const
{
    return publishedPlayhead.load();
}

// ---- command handlers (audio thread) ----

void SamplePlayer::cancelPendingStop() noexcept
{
    // render clamps noOffset to the sub-block length, which it reads as no stop.
    stopOffset = noOffset;
    fader.cancel();
}

void SamplePlayer::handlePlay(const EngineCommand&) noexcept
{
    // A player that is stopping (or paused mid-fade) starts over rather than resuming the tail.
    if (stopOffset != noOffset || fader.isFading())
        position = 0;
    // The rewind test above has to run first, since cancelPendingStop clears both conditions it
    // looks at.
    playing = true;
    cancelPendingStop();
}

void SamplePlayer::handleStartAt(const EngineCommand& command) noexcept
{
    playing = true;
    position = 0;
    // By now dueFrame is an offset within the sub-block, so the first clip frame lands exactly
    // there.
    startOffset = static_cast<std::size_t>(command.dueFrame);
    cancelPendingStop();
}

void SamplePlayer::handleTogglePlay(const EngineCommand&) noexcept
{
    // Pausing keeps the position and any stop or fade under way; resuming drops the stop and plays
    // on from the same place.
    playing = !playing;
    if (playing)
        cancelPendingStop();
}

void SamplePlayer::handleStop(const EngineCommand&) noexcept
{
    // A sounding player fades from the first frame of the sub-block and rewinds when the fade
    // ends; a silent one has nothing to fade and rewinds at once.
    if (playing)
        stopOffset = 0;
    else
        position = 0;
}

void SamplePlayer::handleStopAt(const EngineCommand& command) noexcept
{
    stopOffset = static_cast<std::size_t>(command.dueFrame);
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
    // Both voices take the gain, so the reverb send follows the player's level; sendLevel is
    // applied on top.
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
    // The exchange comes first, so the voice no longer reads the old clip when the message thread
    // is handed it.
    release(binauralVoice.exchangeClip(command.clip()));
    // Only this swap rewinds; a new dry clip joins at the current position.
    position = 0;
}

void SamplePlayer::handleSetDryClip(const EngineCommand& command) noexcept
{
    release(dryVoice.exchangeClip(command.clip()));
}

// ---- rendering (audio thread) ----

void SamplePlayer::publish() noexcept
{
    const std::size_t dryFrames = dryVoice.getClipFrames();
    // The dry length, when there is one, defines the full playhead. With 48000 dry and 50000
    // binaural frames, position 49000 would exceed 1, hence the clamp.
    const std::size_t reference = dryFrames != 0 ? dryFrames : binauralVoice.getClipFrames();
    const float playhead =
        reference == 0 ? 0.0f : std::min(1.0f, static_cast<float>(static_cast<double>(position) / reference));
    // Plain release stores: the readers only load, and a full fence per player and sub-block
    // would be paid on the audio thread for nothing.
    publishedPlaying.store(playing, std::memory_order_release);
    publishedPlayhead.store(playhead, std::memory_order_release);
}

void SamplePlayer::stopAndRewind() noexcept
{
    playing = false;
    position = 0;
    fader.cancel();
}

void SamplePlayer::placeSend(const dsp::BufferView& dry, std::size_t offset, std::size_t frames,
                             bool fading) noexcept
{
    // Needs a source that fills the whole sub-block, because this path writes no silence around
    // it.
    if (offset == 0 && !fading && dry.numFrames >= frames)
    {
        // The common case, a player in mid-clip: one plain scaling pass the compiler vectorises.
        const float* dryLeft = dry.channels[0];
        const float* dryRight = dry.channels[1];
        for (std::size_t k = 0; k < frames; ++k)
        {
            sendLeft[k] = dryLeft[k] * sendLevel;
            sendRight[k] = dryRight[k] * sendLevel;
        }
        sendView = stereoView(sendLeft, sendRight, frames);
        return;
    }
    // Cleared first so that frames before the start offset and after the source's end are silent.
    std::fill(sendLeft.begin(), sendLeft.begin() + static_cast<std::ptrdiff_t>(frames), 0.0f);
    std::fill(sendRight.begin(), sendRight.begin() + static_cast<std::ptrdiff_t>(frames), 0.0f);
    for (std::size_t k = 0; offset + k < frames && k < dry.numFrames; ++k)
    {
        // Fade gains are indexed by place in the sub-block, not in the clip: with offset 44, dry
        // frame 0 takes gain 44.
        const float scale = sendLevel * (fading ? fader.gain(offset + k) : 1.0f);
        sendLeft[offset + k] = dry.channels[0][k] * scale;
        sendRight[offset + k] = dry.channels[1][k] * scale;
    }
    sendView = stereoView(sendLeft, sendRight, frames);
}

void SamplePlayer::placeMain(const dsp::BufferView& binaural, std::size_t offset, std::size_t frames,
                             bool fading) noexcept
{
    std::fill(mainLeft.begin(), mainLeft.begin() + static_cast<std::ptrdiff_t>(frames), 0.0f);
    std::fill(mainRight.begin(), mainRight.begin() + static_cast<std::ptrdiff_t>(frames), 0.0f);
    // With offset 44 in a 256-frame sub-block, the 212 source frames land on 44 to 255.
    for (std::size_t k = 0; offset + k < frames && k < binaural.numFrames; ++k)
    {
        const float scale = fading ? fader.gain(offset + k) : 1.0f;
        mainLeft[offset + k] = binaural.channels[0][k] * scale;
        mainRight[offset + k] = binaural.channels[1][k] * scale;
    }
}

// Both voices in one pass. Without a dry clip the dry channels' filters keep their memory, as
// they did while no dry sound ran through them.
void SamplePlayer::filter(const dsp::BufferView& binaural, const dsp::BufferView& dry) noexcept
{
    const bool hasDry = dry.numChannels > 0;
    // Filters in place: the pointers lead into the voices' own buffers, so the views that render
    // holds show the filtered sound.
    equalizer.process({binaural.channels[0], binaural.channels[1], hasDry ? dry.channels[0] : nullptr,
                       hasDry ? dry.channels[1] : nullptr},
                      binaural.numFrames);
}

dsp::BufferView SamplePlayer::render(std::size_t blockFrames) noexcept
{
    // Cleared before the early returns, or a stopped player would feed its last send to the reverb
    // again.
    sendView = {};
    if (!playing)
    {
        // Published even when idle, so a rewind or pause made by a handler reaches the readers.
        publish();
        return {};
    }
    const std::size_t clipFrames = binauralVoice.getClipFrames();
    if (clipFrames == 0)
    {
        // Nothing rendered yet: a start leaves the player stopped after one silent sub-block.
        playing = false;
        fader.cancel();
        publish();
        return {};
    }

    const std::size_t n = std::min(blockFrames, mainLeft.size());
    const std::size_t start = std::min(startOffset, n);
    const std::size_t stopFrame = std::min(stopOffset, n);
    // Both offsets belong to this sub-block alone; left set, they would delay or stop the next one
    // too.
    startOffset = 0;
    stopOffset = noOffset;

    // Latched before fillGains, which can finish the fade; the test near the end compares the two
    // states.
    const bool fading = fader.isFading() || stopFrame < n;
    if (fading)
    {
        const bool newFade = !fader.isFading();
        if (newFade)
            fader.start();
        // A new fade begins at the stop frame, while one carried over continues from frame 0. A
        // second stop during a fade therefore does not restart it.
        fader.fillGains(n, newFade ? stopFrame : 0);
    }

    const std::size_t frames = n - start;
    const dsp::BufferView binaural = binauralVoice.read(position, frames);
    const dsp::BufferView dry = dryVoice.read(position, frames);
    // Runs before either output is placed, so the stop fade acts on the filtered sound.
    filter(binaural, dry);
    if (dry.numChannels > 0)
        placeSend(dry, start, n, fading);

    dsp::BufferView main = binaural;
    // Mid-clip playback returns the voice's buffer without a copy; a late start or a fade needs
    // the main buffers.
    if (start > 0 || fading)
    {
        placeMain(binaural, start, n, fading);
        main = stereoView(mainLeft, mainRight, n);
    }

    // Counts only frames the clip really had: from 900 of 1000 with 256 asked, the position moves
    // by 100 and the player stops at the end.
    position += std::min(clipFrames - std::min(clipFrames, position), frames);
    if ((fading && !fader.isFading()) || position >= clipFrames)
        stopAndRewind();
    // Comes after the possible rewind, so readers see the state the next sub-block starts from.
    publish();
    return main;
}

void SamplePlayer::prepare(double sampleRate, std::size_t blockSize, dsp::IFactory&)
{
    // Playback is dropped, but the clips, gain and send level stay as they were.
    playing = false;
    position = 0;
    startOffset = 0;
    stopOffset = noOffset;
    fader.prepare(sampleRate, blockSize);
    binauralVoice.prepare(blockSize);
    dryVoice.prepare(blockSize);
    equalizer.prepare(sampleRate, blockSize);
    sizeBuffers(blockSize);
    publish();
}

} // namespace qv::orvela::audio
