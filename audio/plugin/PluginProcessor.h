#pragma once

#include "audio/engine/MasterGainAdapter.h"
#include "audio/engine/OutputMuteAdapter.h"
#include "audio/plugin/SamplePlayerMixer.h"
#include "audio/reverb/ReverbAcousticsAdapter.h"
#include "audio/reverb/ReverbDimensionsAdapter.h"
#include "audio/reverb/RoomTailLength.h"
#include "core/factory/IFactory.h"
#include "core/factory/ISynchronizer.h"
#include "core/model/RoomModel.h"
#include "core/notes/MidiNoteRouter.h"
#include "core/ports/IAudioTrimmer.h"
#include "core/rendering/BinauralRenderQueue.h"
#include "core/rendering/GestureRenderStates.h"
#include "core/rooms/loading/BackgroundClipLoader.h"
#include "core/rooms/loading/IRoomLoader.h"
#include "core/values/EditorState.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace qv::orvela
{

/** One instance of the instrument, in the standalone app and in a plug-in host alike: it builds
    and owns the open room's model, the render queue with its worker, the real-time engine inside
    the sample player mixer, the engine adapters and the synchronizers that connect them, and it
    outlives any editor. It opens no room itself; the host's saved state (the open room's
    identifier) or the editor does. Towards the host it offers one stereo output, MIDI in, no
    parameters, the output resampler's latency (every note sounds exactly that long after its
    timestamp) and the open room's reverb tail.
    Construction, destruction, the state operations and createEditor: message thread.
    processBlock: audio thread, no lock and no allocation. */
class PluginProcessor final : public juce::AudioProcessor
{
public:
    /** Builds the whole instance in dependency order; no room is open afterwards. */
    PluginProcessor();

    /** Tears down in reverse order; stops a running render (waiting up to the worker's stop
        time-out) before the renderer goes. */
    ~PluginProcessor() override;

    PluginProcessor(const PluginProcessor&) = delete;
    PluginProcessor& operator=(const PluginProcessor&) = delete;

    const juce::String getName() const override;
    /** Prepares the engine for the host's rate and block size and reports the output resampler's
        latency when it changed. Thread: message thread, while no block is processed. */
    void prepareToPlay(double sampleRate, int maximumExpectedSamplesPerBlock) override;
    void releaseResources() override;
    /** Plays the block's MIDI notes and renders the engine into the cleared buffer. An event
        placed outside the block takes effect on its nearest frame of the block.
        Thread: audio thread. */
    void processBlock(juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midiMessages) override;
    using juce::AudioProcessor::processBlock;
    /** How long the instrument sounds after its last note-off in the open room: the live
        reverb's pre-delay and responses, from the room's size and RT60. It follows the room;
        each change is announced through updateHostDisplay. Thread: any thread. */
    double getTailLengthSeconds() const override;
    bool acceptsMidi() const override;
    bool producesMidi() const override;
    bool isMidiEffect() const override;
    /** A new editor from the installed editor factory, or the framework's generic editor while
        the program installed none. Thread: message thread. */
    juce::AudioProcessorEditor* createEditor() override;
    bool hasEditor() const override;
    int getNumPrograms() override;
    int getCurrentProgram() override;
    void setCurrentProgram(int index) override;
    const juce::String getProgramName(int index) override;
    void changeProgramName(int index, const juce::String& newName) override;
    /** Writes the open room's room.json (unless another instance holds the room) and hands the
        session's room to the host: its identifier as UTF-8, the open room's or, while a restored
        one can't be opened, that one's; nothing when the session names no room. A failed write is
        logged, and whatever file the room had stays as it was; the identifier is still returned,
        so that the session keeps naming its room. Thread: any; off the message thread the work
        is done under the message manager's lock, and when that lock can't be had (the message
        thread stays held, or the asking thread is being stopped) nothing is written and the
        session's room is named as last seen. While a restore waits for the message thread,
        the room it opens is named instead. */
    void getStateInformation(juce::MemoryBlock& destData) override;
    /** Opens the room named by a saved state, after writing the open room's room.json (unless
        another instance holds that room). When that write fails the open room stays open and
        the editor tells why. Only a well-formed room identifier is accepted: any other block, of
        whatever size or content, opens nothing and touches nothing on disk, and no byte past
        sizeInBytes is read. A room that can't be opened leaves no room open (the open one is
        closed, after its write) but stays the session's room: every saved state names it, and the
        editor says why it is not open, until a room opens. Thread: any; off the message thread
        the work is done under the message manager's lock; when the message thread stays held the
        restore is done on it as soon as it is free, and one asked for by a thread that is being
        stopped is dropped. The newest restore asked for wins: one that waited is dropped once a
        newer one was done, and until it is done every saved state names the room it opens. */
    void setStateInformation(const void* data, int sizeInBytes) override;
    /** Accepts exactly one enabled stereo main output. */
    bool isBusesLayoutSupported(const BusesLayout& layouts) const override;

    /** Makes the editor of a processor; the caller owns the result. */
    using EditorFactory = juce::AudioProcessorEditor* (*)(PluginProcessor&);

    /** Installs the editor that createEditor makes from now on. The audio layer does not link
        the editor: a program that does (the deliverables) installs it from a static initialiser
        of its own; without one, createEditor falls back to the generic editor. Call before the
        first createEditor, from one thread. */
    static void setEditorFactory(EditorFactory factory) noexcept;

    /** Makes the writer of dry files that room loading uses to remake a missing one. */
    using AudioTrimmerFactory = std::unique_ptr<core::IAudioTrimmer> (*)();

    /** Installs the dry-file writer, like setEditorFactory (the audio layer does not link it);
        without one, a room whose dry file is missing opens with that gesture silent. */
    static void setAudioTrimmerFactory(AudioTrimmerFactory factory) noexcept;

    /** Told, on the message thread, each time the room the instance's session names changes:
        another room opens, or a restore names one that can't be opened. */
    using OpenRoomChangedHook = void (*)(PluginProcessor&);

    /** Installs what a program does when the session's room changes, like setEditorFactory: the
        standalone program saves its settings then, so that a start after a crash opens the room
        that was open (or names the one that could not be). A host learns of the change through
        updateHostDisplay. */
    static void setOpenRoomChangedHook(OpenRoomChangedHook hook) noexcept;

    /** The engine's face towards the core, with the engine inside. Thread: message thread. */
    SamplePlayerMixer& getMixer() noexcept { return mixer; }
    /** The offline render queue. Thread: message thread. */
    core::BinauralRenderQueue& getRenderQueue() noexcept { return renderQueue; }
    /** Reads and writes the open room's sound files (dry clips, cached renders) away from the
        message thread; every room loader of this instance reads through it. */
    core::IClipLoader& getClipLoader() noexcept { return clipLoader; }
    /** The per-gesture render states. Thread: message thread. */
    core::GestureRenderStates& getRenderStates() noexcept { return renderStates; }
    /** The open room. Thread: message thread. */
    core::RoomModel& getRoomModel() noexcept { return roomModel; }
    /** The UI-state values that outlive the editor. Thread: message thread. */
    core::EditorState& getEditorState() noexcept { return editorState; }
    /** In the standalone program, the room that the session of the instance this one replaced
        named as it ended: the framework's "Reset to default state" replaces the instance and
        forgets the saved session, and the editor opens that room again rather than making a new
        one. Empty at the program's start and in a plug-in, where each instance is on its own.
        Thread: message thread. */
    const std::optional<std::string>& getReplacedInstanceRoomId() const noexcept { return replacedInstanceRoomId; }

private:
    // Tells the host and the program that the state to save (the open room) has changed.
    class OpenRoomFollower : public core::IValue<std::optional<std::string>>::Listener
    {
    public:
        explicit OpenRoomFollower(PluginProcessor& owner);
        ~OpenRoomFollower() override;
        void valueChanged(std::optional<std::string> roomId) override;

    private:
        PluginProcessor& processor;
    };

    void buildEngineSynchronizers(core::IFactory& factory);
    void tellHostTheTailChanged();
    void tellSessionRoomChanged();
    void writeState(juce::MemoryBlock& destData);
    void putSessionRoomInto(juce::MemoryBlock& destData);
    void restoreState(const std::string& roomId);
    std::uint64_t takeRestoreTicket();
    bool claimRestore(std::uint64_t ticket);
    void queueRestore(const std::string& roomId, std::uint64_t ticket);
    void runQueuedRestore(const std::string& roomId, std::uint64_t ticket);
    std::optional<std::string> roomIdForHost();
    void keepUnopenedSessionRoom(const std::string& roomId);
    void closeOpenRoom();
    bool saveOpenRoom();
    bool writeOpenRoomFile(const std::string& roomId);
    static std::string describeUnopenedRoom(const std::string& roomId);

    core::EditorState editorState;
    core::RoomModel roomModel;
    core::GestureRenderStates renderStates;
    core::BinauralRenderQueue renderQueue;
    // After the model, before everything that loads through it: it goes before the model its
    // completions fill, and after every loader and synchronizer that may still cancel with it.
    core::BackgroundClipLoader clipLoader;
    SamplePlayerMixer mixer;
    ReverbDimensionsAdapter reverbDimensions;
    ReverbAcousticsAdapter reverbAcoustics;
    MasterGainAdapter masterGain;
    OutputMuteAdapter outputMute;
    RoomTailLength tailLength;
    std::unique_ptr<core::IRoomLoader> roomLoader;
    // In creation order; the destructor ends them first to last.
    std::vector<std::unique_ptr<core::ISynchronizer>> synchronizers;
    // Built right after the engine adapters, but declared last so that it is the first to go.
    std::unique_ptr<MidiNoteRouter> noteRouter;
    // Ended before the room claim lets go, so its last write still holds the claim.
    std::unique_ptr<core::ISynchronizer> autosave;
    // The open room's identifier as the message thread last set it: the state handed to a host
    // whose thread can't reach the message thread.
    std::mutex openRoomIdLock;
    std::optional<std::string> openRoomIdForHost;
    // The room a restore named that could not be opened: the session's room, named to the host
    // in place of any, until a room opens. Under openRoomIdLock.
    std::optional<std::string> unopenedSessionRoom;
    // The host's restores, numbered as they are asked for, so that the newest wins even when an
    // older one had to wait for the message thread. Under openRoomIdLock.
    struct PendingRestore
    {
        std::string roomId;
        std::uint64_t ticket = 0;
    };
    std::uint64_t lastRestoreTicket = 0;
    // The newest restore done or put off to the message thread; older ones are dropped.
    std::uint64_t newestRestore = 0;
    // A restore put off to the message thread: until it runs, the host is handed its room.
    std::optional<PendingRestore> pendingRestore;
    std::unique_ptr<OpenRoomFollower> openRoomFollower;
    std::optional<std::string> replacedInstanceRoomId;
    // Null once the instance is being destroyed: a restore put off to the message thread checks it
    // there.
    std::shared_ptr<PluginProcessor*> alive = std::make_shared<PluginProcessor*>(this);
};

} // namespace qv::orvela
