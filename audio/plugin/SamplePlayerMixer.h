#pragma once

#include "audio/engine/AudioEngine.h"
#include "audio/players/SamplePlayer.h"
#include "core/factory/ISynchronizer.h"
#include "core/model/Gesture.h"
#include "core/ports/IClock.h"
#include "core/ports/IHostFrameConverter.h"
#include "core/ports/IKeyedSamplePlayers.h"
#include "core/ports/IOutputLevel.h"
#include "core/ports/IPlaybackActivity.h"
#include "core/ports/ISamplePlayer.h"
#include "core/ports/ISamplePlayerPool.h"
#include "core/ports/ISamplePlayerProvider.h"
#include "core/rendering/GestureRenderStates.h"
#include "core/rendering/IClipRetirement.h"
#include "core/rendering/IReleasedClipSource.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace qv::orvela
{

/** The engine's face towards the core: embeds the AudioEngine of one instance, binds each
    gesture of the open room to the sample player of its MIDI key, hands out players by gesture
    or by key, and owns the clip retirement that frees the clips the engine lets go of.
    Everything but playerForKey, prepare and process is for the message thread. */
class SamplePlayerMixer final : public core::ISamplePlayerProvider,
                                public core::ISamplePlayerPool,
                                public core::IKeyedSamplePlayers,
                                public core::IReleasedClipSource
{
public:
    /** Builds the engine, then the clip retirement, which ticks on clock while the engine runs
        (on the shared watch timer while a stopped host keeps it still, see createEngineWaitClock)
        and watches this mixer. renderStates is handed to every binding and must outlive the
        mixer. Thread: message thread. */
    SamplePlayerMixer(std::unique_ptr<core::IClock> clock, core::GestureRenderStates* renderStates);
    /** Destroys the bindings in the order they were made, then the clip retirement, then the
        engine. Thread: message thread, while no process call runs. */
    ~SamplePlayerMixer() override;

    SamplePlayerMixer(const SamplePlayerMixer&) = delete;
    SamplePlayerMixer& operator=(const SamplePlayerMixer&) = delete;

    /** The player of the key the gesture had when it was bound; throws
        core::PlayerNotFoundException when the gesture has no binding. Thread: message thread. */
    core::ISamplePlayer& playerFor(const core::Gesture* gesture) override;

    // Bindings. Thread: message thread.
    bool isBound(const core::Gesture* gesture) override;
    void bind(core::Gesture& gesture) override;
    void unbind(const core::Gesture* gesture) override;
    std::vector<core::Gesture*> getBoundGestures() override;

    /** The engine's player of key note (0..127, unchecked). Thread: any thread; no allocation. */
    core::ISamplePlayer* playerForKey(int note) override;

    // The engine's side of clip retirement. Thread: message thread.
    bool popReleasedClip(const core::AudioClip*& out) override;
    std::uint64_t getProcessCount() override;
    bool isProcessing() override;
    bool hasPendingCommands() override;

    /** Prepares the engine for the host's rate and largest block (a negative size counts as 0).
        Thread: the host's preparing thread, never while process runs; allocates. */
    void prepare(double sampleRate, int maxBlock);
    /** Renders one host block into buffer, which the caller has cleared: audio in its first 16
        channels at most. Thread: audio thread; no lock, no allocation. */
    void process(juce::AudioBuffer<float>& buffer) noexcept;
    /** Nothing to free: the engine keeps its buffers for the next prepare. */
    void releaseResources() noexcept {}

    /** The peak meter of the output. Thread: any thread. */
    core::IOutputLevel& getOutputLevel() noexcept { return engine.getOutputLevel(); }
    /** Counts of the players' starts and ends of sound, for clocks that wake on them. Thread: any thread. */
    core::IPlaybackActivity& getPlaybackActivity() noexcept { return engine.getPlaybackActivity(); }
    /** Host-to-engine frame conversion at the prepared rate. Thread: any thread. */
    core::IHostFrameConverter& getHostFrameConverter() noexcept { return engine.getHostFrameConverter(); }
    /** The output conversion delay in host frames (0 at 48 kHz). Thread: after prepare. */
    std::size_t getLatencySamples() const noexcept { return engine.getLatencySamples(); }
    /** The engine, for the adapters that post to it. */
    audio::AudioEngine& getEngine() noexcept { return engine; }
    /** The trim editor's preview player (128). */
    audio::SamplePlayer& getTrimPreviewPlayer() noexcept { return engine.getTrimPreviewPlayer(); }
    /** The gesture editor's transport player (129). */
    audio::SamplePlayer& getEditorPreviewPlayer() noexcept { return engine.getEditorPreviewPlayer(); }
    /** The clip retirement every binding hands its replaced clips to. */
    core::IClipRetirement& getClipRetirement() noexcept { return *clipRetirement; }
    /** A new clock for whatever waits for this engine to take what it posted (a binding, a
        synchronizer's retries): a core::EngineWaitClock on a new 16 ms clock and the shared watch
        timer. The mixer must outlive it. Thread: message thread. */
    std::unique_ptr<core::IClock> createEngineWaitClock();

private:
    struct Binding
    {
        core::Gesture* gesture = nullptr;
        int key = 0;
        std::unique_ptr<core::ISynchronizer> synchronizer;
    };

    const Binding* findBinding(const core::Gesture* gesture) const noexcept;
    std::unique_ptr<core::IClock> waitingOn(std::unique_ptr<core::IClock> clock);
    audio::SamplePlayer& playerOfKey(int key) noexcept;

    core::GestureRenderStates* renderStates;
    audio::AudioEngine engine;
    std::unique_ptr<core::IClipRetirement> clipRetirement;
    std::vector<Binding> bindings;
};

} // namespace qv::orvela
