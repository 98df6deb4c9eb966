#pragma once

#include "audio/engine/EngineCommand.h"
#include "audio/engine/EngineCommandQueue.h"
#include "audio/engine/PlaybackActivity.h"
#include "audio/players/NoteTails.h"
#include "audio/players/PlayerEqualizer.h"
#include "audio/players/PlayerVoice.h"
#include "audio/players/ReleasedClipRing.h"
#include "audio/players/StopFader.h"
#include "core/ports/IEqualizer.h"
#include "core/ports/IGain.h"
#include "core/ports/ISamplePlayer.h"
#include "core/ports/ISend.h"
#include "dsp/buffers/BufferView.h"
#include "dsp/factory/IFactory.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

namespace qv::orvela::audio
{

/** Plays one gesture: its rendered binaural clip into the engine's mix and its dry clip, scaled
    by the send level, into the reverb send, both through the same gain and three-band EQ.
    The interface operations (any thread) only post commands to the engine's ring; the command
    handlers and render run on the audio thread; prepare runs while the engine is not processing.
    The playing flag and playhead are published atomically for the message thread. A start while
    the clip still sounds hands the old note to NoteTails, which fades it out while the new one
    begins. render allocates nothing. */
class SamplePlayer final : public core::ISamplePlayer, public core::IEqualizer, public core::IGain, public core::ISend
{
public:
    /** A player with index 0..129 that posts to the engine's ring, reports the clips it lets
        go to the released-clip ring and, when activity is given, each start and end of its sound
        to it; buffers sized for blockSize frames. activity must outlive the player. */
    SamplePlayer(double sampleRate, std::size_t blockSize, EngineCommandQueue& commandQueue,
                 ReleasedClipRing& releasedClips, std::uint64_t index, dsp::IFactory& factory,
                 PlaybackActivity* activity = nullptr);

    // Posting operations. Thread: any thread.
    [[nodiscard]] bool setBinauralClip(const core::AudioClip* clip) override;
    [[nodiscard]] bool setDryClip(const core::AudioClip* clip) override;
    void startAt(std::size_t delayFrames) override;
    void play() override;
    void togglePlay() override;
    void stopAt(std::size_t delayFrames) override;
    void stop() override;
    [[nodiscard]] bool setLowGain(float gain) override;
    [[nodiscard]] bool setMidGain(float gain) override;
    [[nodiscard]] bool setHighGain(float gain) override;
    [[nodiscard]] bool setGain(float gain) override;
    [[nodiscard]] bool setSendLevel(float level) override;

    // Published state. Thread: any thread.
    bool isPlaying() const override;
    float getPlayhead() const override;

    /** Stops and rewinds, resizes every buffer, rebuilds the equalizers (gains kept) and
        publishes; clips, gain and send level stay. Not for the audio thread: it allocates; call
        while the engine is not processing. */
    void prepare(double sampleRate, std::size_t blockSize, dsp::IFactory& factory);

    /** Renders one sub-block (the block size) after its due commands were handled: the main
        output, or the empty view when the player is silent. Thread: audio thread. */
    dsp::BufferView render(std::size_t blockFrames) noexcept;

    /** True when no note sounds or is due to start: render would only publish the state, so the
        engine may skip this player until a command reaches it. Thread: audio thread. */
    bool isWaiting() const noexcept { return !playing; }

    /** The send output of the last render, empty when nothing was sent. Thread: audio thread. */
    dsp::BufferView getSendOutput() const noexcept { return sendView; }

    // Command handlers. Thread: audio thread, inside the engine's dispatch. The offset of a timed
    // command inside the current sub-block travels in dueFrame.
    void handlePlay(const EngineCommand& command) noexcept;
    void handleStartAt(const EngineCommand& command) noexcept;
    void handleTogglePlay(const EngineCommand& command) noexcept;
    void handleStop(const EngineCommand& command) noexcept;
    void handleStopAt(const EngineCommand& command) noexcept;
    void handleSetLowGain(const EngineCommand& command) noexcept;
    void handleSetMidGain(const EngineCommand& command) noexcept;
    void handleSetHighGain(const EngineCommand& command) noexcept;
    void handleSetGain(const EngineCommand& command) noexcept;
    void handleSetSendLevel(const EngineCommand& command) noexcept;
    void handleSetBinauralClip(const EngineCommand& command) noexcept;
    void handleSetDryClip(const EngineCommand& command) noexcept;

private:
    static constexpr std::size_t noOffset = std::numeric_limits<std::size_t>::max();

    bool post(EngineCommandCode code, float value = 0.0f, std::uint64_t dueFrame = 0,
              const core::AudioClip* clip = nullptr) noexcept;
    void release(const core::AudioClip* clip) noexcept;
    void cancelPendingStop() noexcept;
    void keepTailOfSoundingNote(std::size_t newStartFrame) noexcept;
    void beginNote(std::size_t startFrame) noexcept;
    void publish() noexcept;
    void stopAndRewind() noexcept;
    void sizeBuffers(std::size_t blockSize);
    void placeSend(const dsp::BufferView& dry, std::size_t frames, bool fading) noexcept;
    void placeFadedMain(const dsp::BufferView& binaural, std::size_t frames) noexcept;
    void filter(const dsp::BufferView& binaural, const dsp::BufferView& dry) noexcept;
    bool fadeThisBlock(std::size_t frames, std::size_t stopFrame) noexcept;

    PlayerVoice binauralVoice;
    PlayerVoice dryVoice;
    // One equalizer for both voices: their four channels always share the gains.
    PlayerEqualizer equalizer;
    EngineCommandQueue* commandQueue;
    ReleasedClipRing* releasedClips;
    PlaybackActivity* activity;
    std::uint64_t index;
    bool playing = false;
    std::size_t position = 0;
    std::size_t startOffset = 0;
    // True from a start until the block that plays its first frame: the note has not sounded yet.
    bool startPending = false;
    std::size_t stopOffset = noOffset;
    StopFader fader;
    NoteTails tails;
    float sendLevel = 0.0f;
    std::atomic<bool> publishedPlaying{false};
    std::atomic<float> publishedPlayhead{0.0f};
    std::vector<float> sendLeft, sendRight;
    std::vector<float> mainLeft, mainRight;
    dsp::BufferView sendView;
};

} // namespace qv::orvela::audio
