#include "audio/engine/AudioEngine.h"

#include "audio/engine/PlayerCommandTable.h"
#include "audio/engine/ReverbCommandTable.h"
#include "audio/engine/SilencerLatches.h"

#include <algorithm>

namespace qv::orvela::audio
{
namespace
{
constexpr auto lastReverbCode = static_cast<std::uint32_t>(EngineCommandCode::SetRt60);
constexpr auto masterGainCode = static_cast<std::uint32_t>(EngineCommandCode::SetMasterGain);
constexpr auto outputMuteCode = static_cast<std::uint32_t>(EngineCommandCode::SetOutputMute);

std::vector<std::unique_ptr<SamplePlayer>> makePlayers(EngineCommandQueue& queue, ReleasedClipRing& released,
                                                       dsp::IFactory& factory, PlaybackActivity& activity)
{
    std::vector<std::unique_ptr<SamplePlayer>> players;
    players.reserve(AudioEngine::playerCount);
    for (std::size_t i = 0; i < AudioEngine::playerCount; ++i)
        players.push_back(std::make_unique<SamplePlayer>(AudioEngine::engineRate, AudioEngine::subBlockFrames, queue,
                                                         released, i, factory, &activity));
    return players;
}
} // namespace

AudioEngine::AudioEngine(dsp::IFactory& factory)
    : players(makePlayers(commandQueue, releasedClips, factory, activity)),
      reverb(static_cast<float>(engineRate), subBlockFrames, factory),
      sendLeft(subBlockFrames, 0.0f),
      sendRight(subBlockFrames, 0.0f),
      mixLeft(subBlockFrames, 0.0f),
      mixRight(subBlockFrames, 0.0f)
{
    static_assert(playerCount <= AwakePlayerSet::capacity);
    static_assert(playerCount == SilencerLatches::playerCount, "every player needs its silencer latch");
}

void AudioEngine::prepare(double hostRate, std::size_t maxHostBlock, dsp::IFactory& factory)
{
    for (auto& player : players)
        player->prepare(engineRate, subBlockFrames, factory);
    awakePlayers.clear(); // prepared players are stopped, their state published
    reverb.prepare(static_cast<float>(engineRate), subBlockFrames, factory);
    reverbBlocks.reset();
    resampler.prepare(hostRate, maxHostBlock);
}

bool AudioEngine::hasPendingCommands() const noexcept
{
    return !commandQueue.isEmpty() || scheduledCount.load() > 0;
}

void AudioEngine::process(dsp::BufferView& hostBuffer) noexcept
{
    busy.exchange(true);
    scheduler.drain(resampler.engineFramesAhead());
    publishPendingCount();
    processCount.fetch_add(1);

    if (hostBuffer.numChannels > 0 && hostBuffer.numFrames > 0)
    {
        // The FIFOs hold one prepared block: a longer host block is served in pieces.
        const std::size_t largestPiece = std::max<std::size_t>(resampler.getMaxHostBlock(), 1);
        for (std::size_t done = 0; done < hostBuffer.numFrames;)
        {
            dsp::BufferView piece = hostBuffer;
            for (std::size_t channel = 0; channel < piece.numChannels; ++channel)
                piece.channels[channel] += done;
            piece.numFrames = std::min(largestPiece, hostBuffer.numFrames - done);
            renderHostFrames(piece);
            resampler.pull(piece);
            done += piece.numFrames;
        }
        publishPendingCount();
        if (muted)
            silence(hostBuffer);
        outputGuard.protect(hostBuffer);
        meter.measure(hostBuffer);
    }
    else
    {
        meter.clear();
    }
    busy.exchange(false);
}

// Renders the engine frames that the resampler still needs for the host block, and no more, so
// that the next host block's notes find every frame from its start on still open.
void AudioEngine::renderHostFrames(dsp::BufferView& hostBuffer) noexcept
{
    std::size_t needed = resampler.engineFramesNeeded(hostBuffer.numFrames);
    while (needed > 0)
    {
        const std::size_t frames = std::min(needed, subBlockFrames);
        const bool accepted = renderSubBlock(frames);
        scheduler.advance(frames);
        if (!accepted)
            break;
        needed -= frames;
    }
}

bool AudioEngine::renderSubBlock(std::size_t frames) noexcept
{
    while (const auto command = scheduler.popDue(frames))
        dispatch(*command);
    for (auto* bus : {&sendLeft, &sendRight, &mixLeft, &mixRight})
        std::fill_n(bus->begin(), frames, 0.0f);

    renderPlayers(frames);
    reverbBlocks.process(sendLeft.data(), sendRight.data(), mixLeft.data(), mixRight.data(), frames);
    applyMasterGain(frames);

    dsp::BufferView mix;
    mix.channels[0] = mixLeft.data();
    mix.channels[1] = mixRight.data();
    mix.numChannels = 2;
    mix.numFrames = frames;
    return resampler.push(mix);
}

// Only the awake players render: a waiting one would add nothing to either bus, and what it
// publishes changes only through a command, which wakes it for the sub-block it falls due in.
void AudioEngine::renderPlayers(std::size_t frames) noexcept
{
    awakePlayers.forEachAwake(
        [this, frames](std::size_t index)
        {
            SamplePlayer& player = *players[index];
            mixInto({mixLeft.data(), mixRight.data()}, player.render(frames), frames);
            mixInto({sendLeft.data(), sendRight.data()}, player.getSendOutput(), frames);
            if (player.isWaiting())
                awakePlayers.sleep(index);
        });
}

void AudioEngine::dispatch(const EngineCommand& command) noexcept
{
    if (command.code <= lastReverbCode)
        applyReverbCommand(reverb, command);
    else if (command.code == masterGainCode)
        masterGain = command.value;
    else if (command.code == outputMuteCode)
        muted = command.value > 0.5f;
    else if (command.playerIndex < players.size()) // a bad index is a producer error: ignore it
    {
        awakePlayers.wake(static_cast<std::size_t>(command.playerIndex));
        applyPlayerCommand(*players[command.playerIndex], command);
    }
}

// A one-channel source feeds both sides of the bus.
void AudioEngine::mixInto(std::array<float*, 2> bus, const dsp::BufferView& source, std::size_t busFrames) noexcept
{
    if (source.numChannels == 0)
        return;
    const std::size_t frames = std::min(source.numFrames, busFrames);
    for (std::size_t channel = 0; channel < bus.size(); ++channel)
    {
        const float* input = source.channels[std::min(channel, source.numChannels - 1)];
        float* output = bus[channel];
        for (std::size_t i = 0; i < frames; ++i)
            output[i] += input[i];
    }
}

// The gain is applied to the sub-block it falls due in, before the conversion, so a change lands
// on the first frame of that sub-block at every host rate and block size.
void AudioEngine::applyMasterGain(std::size_t frames) noexcept
{
    if (masterGain == 1.0f)
        return;
    for (std::size_t i = 0; i < frames; ++i)
    {
        mixLeft[i] *= masterGain;
        mixRight[i] *= masterGain;
    }
}

void AudioEngine::silence(dsp::BufferView& hostBuffer) noexcept
{
    for (std::size_t channel = 0; channel < hostBuffer.numChannels; ++channel)
        std::fill(hostBuffer.channels[channel], hostBuffer.channels[channel] + hostBuffer.numFrames, 0.0f);
}

void AudioEngine::publishPendingCount() noexcept
{
    scheduledCount.store(scheduler.getPendingCount());
}

} // namespace qv::orvela::audio
