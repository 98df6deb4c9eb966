#pragma once

#include "audio/engine/AwakePlayerSet.h"
#include "audio/engine/CommandScheduler.h"
#include "audio/engine/EngineCommand.h"
#include "audio/engine/EngineCommandQueue.h"
#include "audio/engine/NonFiniteOutputGuard.h"
#include "audio/engine/OutputLevelMeter.h"
#include "audio/engine/PlaybackActivity.h"
#include "audio/players/ReleasedClipRing.h"
#include "audio/players/SamplePlayer.h"
#include "audio/resampling/OutputResampler.h"
#include "audio/reverb/ReverbBlockAligner.h"
#include "audio/reverb/ReverbTailProcessor.h"
#include "core/model/AudioClip.h"
#include "core/ports/IHostFrameConverter.h"
#include "core/ports/IOutputLevel.h"
#include "dsp/buffers/BufferView.h"
#include "dsp/factory/IFactory.h"

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace qv::orvela::audio
{

/** The lock-free real-time engine of one plug-in instance. It runs at a fixed 48 kHz whatever
    the host's rate and block size, in sub-blocks of at most 256 frames that end exactly where the
    host block's audio does: 130 sample players feed a stereo mix bus and a stereo reverb-send
    bus, the live reverb (on whole 256-frame blocks, one block ahead) returns into the mix, and the
    output resampler turns the mix into host blocks. Since nothing is rendered ahead of the host,
    a timed start or stop always lands on its frame, delayed by the reported latency only.
    Other threads change it only by posting commands to its ring; it answers through the
    released-clip ring, the process counter, the busy flag and the meter.
    process takes no lock and allocates nothing. */
class AudioEngine
{
public:
    /** The engine's fixed rate. */
    static constexpr double engineRate = 48000.0;
    /** The most frames in one engine sub-block, and the live reverb's block. */
    static constexpr std::size_t subBlockFrames = 256;
    /** Players 0..127 follow the MIDI keys, then the two editor players. */
    static constexpr std::size_t playerCount = 130;
    /** Index of the trim editor's preview player. */
    static constexpr std::size_t trimPreviewIndex = 128;
    /** Index of the gesture editor's transport player. */
    static constexpr std::size_t editorPreviewIndex = 129;

    /** Builds the rings, the players, the live reverb and the meter; the factory is used only
        here. Ready for a 48 kHz host and host blocks of up to 8192 frames. Thread: message thread. */
    explicit AudioEngine(dsp::IFactory& factory);

    /** Prepares the players and the live reverb for 48 kHz sub-blocks and the output resampler for
        the host. Keeps clips, gains, master gain, mute and every pending command.
        Thread: message thread (the host's preparing thread), never while process runs; allocates. */
    void prepare(double hostRate, std::size_t maxHostBlock, dsp::IFactory& factory);

    /** Takes the posted commands, renders exactly the engine frames the host block needs and adds
        the converted mix into the cleared host buffer (at most 16 channels). A block longer than
        the largest one given to prepare is served in pieces of that size. Thread: audio thread. */
    void process(dsp::BufferView& hostBuffer) noexcept;

    /** Lets the live reverb rest on long silences in the send (the default), or makes it run every
        block, for measuring what resting saves. Thread: message thread, while process is not running. */
    void setReverbResting(bool enabled) noexcept { reverb.setResting(enabled); }
    /** True when the reverb rested in the last block it ran. Thread: the thread that calls process. */
    bool isReverbResting() const noexcept { return reverb.isResting(); }

    /** Players rendered in the next sub-block: those playing and those a command just reached.
        Thread: the thread that calls process. */
    std::size_t getAwakePlayerCount() const noexcept { return awakePlayers.count(); }

    /** The ring every other thread posts its commands to. Thread: any thread (post only). */
    EngineCommandQueue& getCommandQueue() noexcept { return commandQueue; }

    /** Takes the oldest clip the players let go of; false when there is none. Thread: message thread. */
    bool popReleasedClip(const core::AudioClip*& out) noexcept { return releasedClips.pop(out); }
    /** process calls so far. Thread: any thread. */
    std::uint64_t getProcessCount() const noexcept { return processCount.load(); }
    /** True while process runs. Thread: any thread. */
    bool isProcessing() const noexcept { return busy.load(); }
    /** True while a posted command waits in the ring or for its due frame. Thread: any thread. */
    bool hasPendingCommands() const noexcept;

    /** Host blocks that held a NaN or an infinity and went out as silence. Thread: any thread. */
    std::uint64_t getSilencedNonFiniteBlockCount() const noexcept { return outputGuard.getSilencedBlockCount(); }

    /** The output meter. Thread: any thread. */
    core::IOutputLevel& getOutputLevel() noexcept { return meter; }
    /** Counts of the players' starts and ends of sound. Thread: any thread. */
    core::IPlaybackActivity& getPlaybackActivity() noexcept { return activity; }
    /** Converts host frames to engine frames at the prepared host rate. Thread: any thread. */
    core::IHostFrameConverter& getHostFrameConverter() noexcept { return resampler; }
    /** The delay from a note's host frame to its sound, in host frames: the output conversion's,
        0 at 48 kHz. Thread: message thread (read after prepare). */
    std::size_t getLatencySamples() const noexcept { return resampler.getLatency(); }

    /** Player 0..129. Thread: any thread (its posting operations and published state). */
    SamplePlayer& getPlayer(std::size_t index) noexcept { return *players[index]; }
    /** The trim editor's preview player. Thread: any thread. */
    SamplePlayer& getTrimPreviewPlayer() noexcept { return *players[trimPreviewIndex]; }
    /** The gesture editor's transport player. Thread: any thread. */
    SamplePlayer& getEditorPreviewPlayer() noexcept { return *players[editorPreviewIndex]; }

private:
    void renderHostFrames(dsp::BufferView& hostBuffer) noexcept;
    bool renderSubBlock(std::size_t frames) noexcept;
    void dispatch(const EngineCommand& command) noexcept;
    void renderPlayers(std::size_t frames) noexcept;
    void mixInto(std::array<float*, 2> bus, const dsp::BufferView& source, std::size_t busFrames) noexcept;
    void applyMasterGain(std::size_t frames) noexcept;
    void silence(dsp::BufferView& hostBuffer) noexcept;
    void publishPendingCount() noexcept;

    EngineCommandQueue commandQueue;
    CommandScheduler scheduler{commandQueue};
    ReleasedClipRing releasedClips;
    std::atomic<std::uint64_t> processCount{0};
    std::atomic<bool> busy{false};
    std::atomic<std::size_t> scheduledCount{0};
    PlaybackActivity activity{playerCount};
    std::vector<std::unique_ptr<SamplePlayer>> players;
    AwakePlayerSet awakePlayers;
    ReverbTailProcessor reverb;
    ReverbBlockAligner reverbBlocks{reverb, subBlockFrames};
    std::vector<float> sendLeft, sendRight;
    std::vector<float> mixLeft, mixRight;
    float masterGain = 1.0f;
    bool muted = false;
    OutputLevelMeter meter{2};
    OutputResampler resampler;
    NonFiniteOutputGuard outputGuard;
};

} // namespace qv::orvela::audio
