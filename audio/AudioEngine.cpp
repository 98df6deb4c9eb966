/*
 * Renders the stereo mix in fixed sub-blocks and resamples it until the host block is covered. For
 * each host block, process drains queued commands into the scheduler, then repeats renderSubBlock,
 * which applies what falls due, sums the players, adds the reverb of their sends, scales by the
 * master gain and pushes the result. The converted frames are then added to the host buffer, with
 * muting and metering last. prepare must not overlap process, since it rebuilds the buffers in
 * use.
 */
#include "audio/AudioEngine.h"

#include "audio/PlayerCommandTable.h"
#include "audio/ReverbCommandTable.h"

#include <algorithm>

namespace qv::orvela::audio
{
namespace
{
// dispatch sends every code up to this one to the reverb, so the enum must keep the reverb codes
// first and SetRt60 the last of them.
constexpr auto lastReverbCode = static_cast<std::uint32_t>(EngineCommandCode::SetRt60);
constexpr auto masterGainCode = static_cast<std::uint32_t>(EngineCommandCode::SetMasterGain);
constexpr auto outputMuteCode = static_cast<std::uint32_t>(EngineCommandCode::SetOutputMute);

std::vector<std::unique_ptr<SamplePlayer>> makePlayers(EngineCommandQueue& queue, ReleasedClipRing& released,
                                                       dsp::IFactory& factory)
{
    std::vector<std::unique_ptr<SamplePlayer>> players;
    players.reserve(AudioEngine::playerCount);
    // A player stamps its index on the commands it posts and dispatch looks it up by that index,
    // so it must equal the position in the vector.
    for (std::size_t i = 0; i < AudioEngine::playerCount; ++i)
        players.push_back(std::make_unique<SamplePlayer>(AudioEngine::engineRate, AudioEngine::subBlockFrames,
                                                         queue, released, i, factory));
    return players;
}
} // namespace

AudioEngine::AudioEngine(dsp::IFactory& factory)
    : players(makePlayers(commandQueue, releasedClips, factory)),
      reverb(static_cast<float>(engineRate), subBlockFrames, factory),
      sendLeft(subBlockFrames, 0.0f),
      sendRight(subBlockFrames, 0.0f),
      mixLeft(subBlockFrames, 0.0f),
      mixRight(subBlockFrames, 0.0f)
{
}

void AudioEngine::prepare(double hostRate, std::size_t maxHostBlock, dsp::IFactory& factory)
{
    for (auto& player : players)
        player->prepare(engineRate, subBlockFrames, factory);
    reverb.prepare(static_cast<float>(engineRate), subBlockFrames, factory);
    resampler.prepare(hostRate, maxHostBlock);
}

bool AudioEngine::hasPendingCommands() const noexcept
{
    // A command waits first in the queue and then in the scheduler, so both must be empty.
    return !commandQueue.isEmpty() || scheduledCount.load() > 0;
}

void AudioEngine::process(dsp::BufferView& hostBuffer) noexcept
{
    busy.exchange(true);
    // Due frames count from what the host hears next, so frames already rendered ahead are taken
    // off: with 32 ahead, a command due at 100 lies 68 frames into the audio still to be rendered.
    scheduler.drain(resampler.engineFramesAhead());
    publishPendingCount();
    processCount.fetch_add(1);

    if (hostBuffer.numChannels > 0 && hostBuffer.numFrames > 0)
    {
        // From an empty FIFO at 48000 Hz, a 500-frame block takes two sub-blocks and leaves 12
        // frames for the next call.
        const std::size_t target = std::min(resampler.getMaxHostBlock(), hostBuffer.numFrames);
        while (resampler.getFill() < target)
        {
            const bool accepted = renderSubBlock();
            scheduler.advance(subBlockFrames);
            // A refused push leaves the fill unchanged, so looping on would never end.
            if (!accepted)
                break;
        }
        publishPendingCount();
        resampler.pull(hostBuffer);
        // Muting comes after pull, so the FIFO keeps draining and the players keep time; the meter
        // then reads silence.
        if (muted)
            silence(hostBuffer);
        meter.measure(hostBuffer);
    }
    else
    {
        meter.clear();
    }
    busy.exchange(false);
}

bool AudioEngine::renderSubBlock() noexcept
{
    dispatchDueCommands();
    std::fill(sendLeft.begin(), sendLeft.end(), 0.0f);
    std::fill(sendRight.begin(), sendRight.end(), 0.0f);
    std::fill(mixLeft.begin(), mixLeft.end(), 0.0f);
    std::fill(mixRight.begin(), mixRight.end(), 0.0f);

    for (auto& player : players)
    {
        mixInto({mixLeft.data(), mixRight.data()}, player->render(subBlockFrames));
        // Must follow render, which replaces the send view.
        mixInto({sendLeft.data(), sendRight.data()}, player->getSendOutput());
    }

    dsp::BufferView send;
    send.channels[0] = sendLeft.data();
    send.channels[1] = sendRight.data();
    send.numChannels = 2;
    send.numFrames = subBlockFrames;
    mixInto({mixLeft.data(), mixRight.data()}, reverb.process(send));
    // Applied after the reverb is mixed in, so the gain scales the tail as well as the players.
    applyMasterGain();

    dsp::BufferView mix;
    mix.channels[0] = mixLeft.data();
    mix.channels[1] = mixRight.data();
    mix.numChannels = 2;
    mix.numFrames = subBlockFrames;
    return resampler.push(mix);
}

void AudioEngine::dispatchDueCommands() noexcept
{
    // popDue has turned dueFrame into an offset within this sub-block, which the StartAt and
    // StopAt handlers rely on.
    while (const auto command = scheduler.popDue(subBlockFrames))
        dispatch(*command);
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
        applyPlayerCommand(*players[command.playerIndex], command);
}

// A one-channel source feeds both sides of the bus.
void AudioEngine::mixInto(std::array<float*, 2> bus, const dsp::BufferView& source) noexcept
{
    // A stopped player returns an empty view; without this exit numChannels - 1 would wrap around.
    if (source.numChannels == 0)
        return;
    const std::size_t frames = std::min(source.numFrames, subBlockFrames);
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
void AudioEngine::applyMasterGain() noexcept
{
    if (masterGain == 1.0f)
        return;
    for (std::size_t i = 0; i < subBlockFrames; ++i)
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
