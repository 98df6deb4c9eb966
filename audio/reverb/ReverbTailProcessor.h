#pragma once

#include "audio/reverb/ReverbTailHandover.h"
#include "audio/reverb/ReverbTailKernel.h"
#include "audio/reverb/ReverbTailRegenerator.h"
#include "audio/reverb/ReverbTailSettings.h"
#include "dsp/buffers/BufferView.h"
#include "dsp/convolution/SilentInputCounter.h"
#include "dsp/factory/IFactory.h"
#include "dsp/filters/IDelayLineProcessor.h"
#include "dsp/processing/IProcessor.h"

#include <array>
#include <cstddef>
#include <memory>
#include <vector>

namespace qv::orvela::audio
{

/** The engine's live room reverb: a stereo synthetic tail that follows the room's size and
    acoustics as the reverb commands arrive. The responses take far longer than a block to
    generate, so a batch of changes only posts one request to its own regeneration thread; the new
    responses come back through a lock-free handover and fade in over one block, with the new
    pre-delay from that block on. Once the send has been silent for longer than the pre-delay and
    the responses, the reverb rests: it skips its delay lines and convolutions and returns silence
    until the send sounds again, with the same output as if it had run. process allocates, frees,
    locks and waits for nothing.
    Use dsp::ReverbTailProcessor instead where regenerating on the calling thread is fine. */
class ReverbTailProcessor final : public dsp::IProcessor
{
public:
    /** Builds the first responses right away (the reverb sounds from the first block) and starts
        the regeneration thread. Uses the factory only here. Thread: message thread. */
    ReverbTailProcessor(float sampleRate, std::size_t blockSize, dsp::IFactory& factory);
    /** Stops the regeneration thread. Thread: message thread, while the audio thread is idle. */
    ~ReverbTailProcessor() override;

    /** Rebuilds everything for the new block size with the room values last commanded (sizes
        included), responses ready at once. Thread: message thread, while the audio thread is idle. */
    void prepare(float sampleRate, std::size_t blockSize, dsp::IFactory& factory);

    /** Two channels of reverb for exactly one block of the send bus (channel 0 feeds the left
        response, the last channel the right); the empty view for an input without channels or of
        another length. Thread: audio thread. */
    dsp::BufferView process(const dsp::BufferView& input) override;

    /** Makes the reverb come lookaheadFrames early by shortening its pre-delay, which is always
        longer (at least 12 ms): process then returns the reverb of the block after the one it was
        given. The engine runs the reverb one block ahead so that it can render sub-blocks of any
        length. Kept across prepare. Thread: message thread, while the audio thread is idle. */
    void setLookaheadFrames(std::size_t lookaheadFrames) noexcept { lookahead = lookaheadFrames; }

    /** Lets the reverb rest on long silences in the send (the default), or makes it run every
        block, for measuring what resting saves. Thread: message thread, while the audio thread is
        idle. */
    void setResting(bool enabled) noexcept;
    /** True when the last process call rested: nothing was delayed or convolved. Thread: audio
        thread. */
    bool isResting() const noexcept { return resting; }

    /** Whether a regenerated response is ready for the next block to take up (tests).
        Thread: any thread. */
    bool hasResponseWaiting() const noexcept { return handover->hasKernel(); }

    // Reverb command handlers: each change is collected and the next process asks for one
    // regeneration covering all of them. Thread: audio thread.
    /** Room width in metres. */
    void setWidth(float widthMetres) noexcept;
    /** Room height in metres. */
    void setHeight(float heightMetres) noexcept;
    /** Room depth in metres. */
    void setDepth(float depthMetres) noexcept;
    /** Wall absorption, 0..1 (1 silences the reverb). */
    void setAbsorption(float absorption) noexcept;
    /** High-frequency damping, 0..1. */
    void setHfDamping(float damping) noexcept;
    /** Scattering, 0..1. */
    void setScattering(float scattering) noexcept;
    /** Decay time in seconds. */
    void setRt60(float seconds) noexcept;

    /** Output channels. */
    static constexpr std::size_t channelCount = 2;

private:
    void build(float sampleRate, std::size_t blockSize, dsp::IFactory& factory);
    void tearDown();
    const float* delay(std::size_t channel, float* send) noexcept;
    void runConvolution(std::size_t channel, const float* delayed) noexcept;
    bool kernelsRest() const noexcept;
    void finishCrossfade() noexcept;

    ReverbTailSettings settings;
    bool dirty = false;
    std::size_t blockSize = 0;
    float rate = 48000.0f;
    std::size_t lookahead = 0;
    bool restingEnabled = true;
    bool resting = false;
    std::size_t delaySettleFrames = 0; // silent send after which a delay line holds only zeros
    float preDelayMilliseconds = 0.0f;
    bool delayBufferFilled = false;
    std::unique_ptr<ReverbTailHandover> handover;
    std::unique_ptr<ReverbTailRegenerator> regenerator;
    std::unique_ptr<ReverbTailKernel> liveKernel;
    std::unique_ptr<ReverbTailKernel> incomingKernel;
    std::vector<std::unique_ptr<dsp::IDelayLineProcessor>> delayLines;
    std::vector<float> delayBuffer;
    std::vector<float> fadeScratch;
    std::vector<float> silence;
    std::array<dsp::SilentInputCounter, channelCount> silentSend;
    std::vector<std::vector<float>> outputs;
};

} // namespace qv::orvela::audio
