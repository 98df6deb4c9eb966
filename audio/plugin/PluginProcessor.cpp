#include "audio/plugin/PluginProcessor.h"

#include "audio/plugin/BoundedMessageManagerLock.h"
#include "audio/render/BinauralRenderer.h"
#include "core/rooms/loading/RoomCatalog.h"
#include "core/rooms/loading/SavedRoomState.h"
#include "core/units/ProgramConstants.h"
#include "dsp/factory/Factory.h"
#include "logic/factory/Factory.h"
#include "logic/synchronizers/RoomAutosaveSynchronizer.h"
#include "platform/AppDataDirectoryAdapter.h"
#include "platform/AudioDecoderAdapter.h"
#include "platform/AudioEncoderAdapter.h"
#include "platform/BackgroundRoomFileWriter.h"
#include "platform/ClockAdapter.h"
#include "platform/JsonSerializerAdapter.h"
#include "platform/RoomLockAdapter.h"
#include "platform/WatchClockAdapter.h"
#include "platform/WorkerThreadAdapter.h"

#include <algorithm>
#include <chrono>
#include <mutex>
#include <string>
#include <utility>

namespace qv::orvela
{

namespace
{

constexpr int renderWorkerStopTimeoutMs = 5000;

// Set by a static initialiser of the program that links the editor. Constant-initialised, so
// that initialiser may run before or after this file's own, in any order.
constinit PluginProcessor::EditorFactory editorFactory = nullptr;
constinit PluginProcessor::AudioTrimmerFactory audioTrimmerFactory = nullptr;
constinit PluginProcessor::OpenRoomChangedHook openRoomChangedHook = nullptr;

// The standalone program runs one instance at a time; its "Reset to default state" ends it and
// builds the next one at once. What the ended one's session named is handed over here.
std::mutex endedStandaloneRoomLock;
std::optional<std::string> endedStandaloneRoom;

core::EditorState makeEditorState()
{
    core::Factory factory;
    return core::EditorState(factory);
}

core::RoomModel makeRoomModel()
{
    core::Factory factory;
    return core::RoomModel(std::make_unique<JsonSerializerAdapter>(), factory);
}

// How long a host's thread waits for the message thread. Some hosts hold their own message thread,
// which may be the instance's too, while another of their threads calls: a wait for it would never
// end.
constexpr auto kMessageThreadWait = std::chrono::milliseconds(1000);

enum class MessageThreadRights
{
    used,
    busy,
    unavailable
};

// Runs work with the message thread's rights: at once on the message thread or a thread that holds
// its lock, elsewhere under the message manager's lock. The model, the editor and the room files
// belong to the message thread, and some hosts save and restore states on threads of their own.
// Nothing is run when the message thread stays busy (busy), when the framework is gone, or when
// the asking thread is being stopped, whose stop must not wait on the message thread
// (unavailable).
template <typename Work>
MessageThreadRights withMessageThreadRights(Work&& work)
{
    auto* messages = juce::MessageManager::getInstanceWithoutCreating();
    if (messages == nullptr)
        return MessageThreadRights::unavailable;
    if (messages->currentThreadHasLockedMessageManager())
    {
        work();
        return MessageThreadRights::used;
    }
    if (const auto* thread = juce::Thread::getCurrentThread(); thread != nullptr && thread->threadShouldExit())
        return MessageThreadRights::unavailable;
    const BoundedMessageManagerLock lock(kMessageThreadWait);
    if (!lock.wasGained())
        return MessageThreadRights::busy;
    work();
    return MessageThreadRights::used;
}

// The renderer first (it builds the HRTF database), then the worker and the queue's own clock.
core::BinauralRenderQueue makeRenderQueue(core::GestureRenderStates& renderStates)
{
    auto renderer = std::make_unique<audio::BinauralRenderer>(dsp::getDspFactory());
    auto worker = std::make_unique<WorkerThreadAdapter>("Orvela binaural render", renderWorkerStopTimeoutMs);
    auto clock = std::make_unique<ClockAdapter>();
    return core::BinauralRenderQueue(std::move(clock), std::move(worker), std::move(renderer), &renderStates);
}

// A gesture whose sound is still read shows it on its card as a render that waits does.
core::BackgroundClipLoader makeClipLoader(core::GestureRenderStates& renderStates)
{
    return core::BackgroundClipLoader(
        std::make_unique<ClockAdapter>(),
        std::make_unique<WorkerThreadAdapter>("Orvela clip files", renderWorkerStopTimeoutMs), &renderStates);
}

} // namespace

PluginProcessor::PluginProcessor()
    : juce::AudioProcessor(BusesProperties().withOutput("Output", juce::AudioChannelSet::stereo(), true)),
      editorState(makeEditorState()),
      roomModel(makeRoomModel()),
      renderQueue(makeRenderQueue(renderStates)),
      clipLoader(makeClipLoader(renderStates)),
      mixer(std::make_unique<ClockAdapter>(), &renderStates),
      reverbDimensions(mixer.getEngine()),
      reverbAcoustics(mixer.getEngine()),
      masterGain(mixer.getEngine()),
      outputMute(mixer.getEngine()),
      tailLength(roomModel.getWidth(), roomModel.getHeight(), roomModel.getDepth(), roomModel.getRt60(),
                 [this] { tellHostTheTailChanged(); })
{
    core::Factory factory;
    noteRouter = factory.createMidiNoteRouter(mixer, mixer.getHostFrameConverter());
    // The claim exists before the loader: loading a room sets its identifier, and the lock must
    // follow from the first room on. It has a loader of its own to read a room claimed late.
    synchronizers.push_back(factory.createRoomClaimSynchronizer(
        std::make_unique<RoomLockAdapter>(), roomModel.getRoomId(), *editorState.roomInUse,
        std::make_unique<ClockAdapter>(),
        factory.createRoomLoader(std::make_unique<AppDataDirectoryAdapter>(), std::make_unique<AudioDecoderAdapter>(),
                                 audioTrimmerFactory != nullptr ? audioTrimmerFactory() : nullptr, roomModel,
                                 *editorState.roomInUse, &clipLoader)));
    roomLoader =
        factory.createRoomLoader(std::make_unique<AppDataDirectoryAdapter>(), std::make_unique<AudioDecoderAdapter>(),
                                 audioTrimmerFactory != nullptr ? audioTrimmerFactory() : nullptr, roomModel,
                                 *editorState.roomInUse, &clipLoader);
    buildEngineSynchronizers(factory);
    // The autosave's looks ride on the process's shared watch timer: the editor's note watches
    // and tooltip polls, and every other instance's autosave, wake the message thread with it.
    static_assert(WatchClockAdapter::intervalMs == core::RoomAutosaveSynchronizer::kTickIntervalMs);
    autosave = factory.createRoomAutosaveSynchronizer(roomModel, *editorState.roomInUse, *editorState.roomSaveFailing,
                                                      std::make_unique<BackgroundRoomFileWriter>(),
                                                      std::make_unique<WatchClockAdapter>());
    openRoomFollower = std::make_unique<OpenRoomFollower>(*this);
    if (wrapperType == wrapperType_Standalone)
    {
        const std::scoped_lock lock(endedStandaloneRoomLock);
        replacedInstanceRoomId = std::exchange(endedStandaloneRoom, std::nullopt);
    }
}

PluginProcessor::OpenRoomFollower::OpenRoomFollower(PluginProcessor& owner) : processor(owner)
{
    processor.roomModel.getRoomId().addListener(this);
    const std::scoped_lock lock(processor.openRoomIdLock);
    processor.openRoomIdForHost = processor.roomModel.getRoomId().get();
}

PluginProcessor::OpenRoomFollower::~OpenRoomFollower()
{
    processor.roomModel.getRoomId().removeListener(this);
}

void PluginProcessor::OpenRoomFollower::valueChanged(std::optional<std::string> roomId)
{
    {
        const std::scoped_lock lock(processor.openRoomIdLock);
        processor.openRoomIdForHost = roomId;
        // A room the user opened or made (or a restore that opened one) is the session's room
        // now; the one that could not be opened is let go. Closing a room lets go of nothing.
        if (roomId)
            processor.unopenedSessionRoom.reset();
    }
    if (roomId)
    {
        processor.editorState.sessionRoomProblem->set({});
        // A reason why a restored room did not open that no editor has told yet is untrue now.
        processor.editorState.roomRestoreProblem->set({});
    }
    processor.tellSessionRoomChanged();
}

void PluginProcessor::tellSessionRoomChanged()
{
    updateHostDisplay(ChangeDetails().withNonParameterStateChanged(true));
    if (openRoomChangedHook != nullptr)
        openRoomChangedHook(*this);
}

// Each of these pushes its current values as it is built, so the engine's ring already holds the
// default room's reverb, master gain and mute before the host first prepares it. What the ring
// refuses waits for the engine to run, on a clock that rests while the host does not process.
void PluginProcessor::buildEngineSynchronizers(core::IFactory& factory)
{
    synchronizers.push_back(factory.createReverbDimensionsSynchronizer(roomModel.getWidth(), roomModel.getHeight(),
                                                                       roomModel.getDepth(), reverbDimensions,
                                                                       mixer.createEngineWaitClock()));
    synchronizers.push_back(factory.createReverbAcousticsSynchronizer(
        roomModel.getAbsorption(), roomModel.getHfDamping(), roomModel.getScattering(), roomModel.getRt60(),
        reverbAcoustics, mixer.createEngineWaitClock()));
    synchronizers.push_back(
        factory.createMasterGainSynchronizer(roomModel.getMasterGain(), masterGain, mixer.createEngineWaitClock()));
    synchronizers.push_back(
        factory.createRoomInUseMuteSynchronizer(*editorState.roomInUse, outputMute, mixer.createEngineWaitClock()));
    synchronizers.push_back(factory.createGesturePoolSynchronizer(roomModel, mixer));
    synchronizers.push_back(factory.createRoomBinauralizeSynchronizer(
        std::make_unique<core::Factory>(), std::make_unique<AppDataDirectoryAdapter>(),
        std::make_unique<AudioDecoderAdapter>(), std::make_unique<AudioEncoderAdapter>(), renderQueue, clipLoader,
        roomModel));
}

PluginProcessor::~PluginProcessor()
{
    if (wrapperType == wrapperType_Standalone)
    {
        auto roomId = roomIdForHost();
        const std::scoped_lock lock(endedStandaloneRoomLock);
        endedStandaloneRoom = std::move(roomId);
    }
    *alive = nullptr;
    openRoomFollower.reset();
    autosave.reset();
    noteRouter.reset();
    // The first created goes first: the room claim lets go of the lock before the others end.
    for (auto& synchronizer : synchronizers)
        synchronizer.reset();
    synchronizers.clear();
    roomLoader.reset();
}

const juce::String PluginProcessor::getName() const
{
    return "Orvela";
}

void PluginProcessor::prepareToPlay(double sampleRate, int maximumExpectedSamplesPerBlock)
{
    mixer.prepare(sampleRate, std::max(maximumExpectedSamplesPerBlock, 0));
    const auto latency = static_cast<int>(mixer.getLatencySamples());
    if (latency != getLatencySamples())
        setLatencySamples(latency);
}

void PluginProcessor::releaseResources() {}

void PluginProcessor::processBlock(juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midiMessages)
{
    const juce::ScopedNoDenormals noDenormals;
    // An event a faulty host places past its block would be due blocks (or hours) ahead, and the
    // engine keeps its commands in order: every later note would wait behind it. It takes effect
    // on the block's last frame instead, as one placed before the block takes effect on its first.
    const int lastFrame = std::max(buffer.getNumSamples() - 1, 0);
    for (const auto event : midiMessages)
    {
        if (event.numBytes < 3)
            continue;
        const int status = event.data[0] & 0xf0;
        const int note = event.data[1];
        const int velocity = event.data[2];
        if (note > 127)
            continue;
        const int position = std::clamp(event.samplePosition, 0, lastFrame);
        if (status == 0x90 && velocity != 0)
            noteRouter->noteOn(note, position);
        else if (status == 0x80 || status == 0x90)
            noteRouter->noteOff(note, position);
    }
    buffer.clear();
    mixer.process(buffer);
}

double PluginProcessor::getTailLengthSeconds() const
{
    return tailLength.getSeconds();
}

// The framework's change details name no tail, and a VST3 host has no restart flag for it: it
// reads the new length the next time it asks. Hosts that listen to any change hear of it here.
void PluginProcessor::tellHostTheTailChanged()
{
    updateHostDisplay(juce::AudioProcessorListener::ChangeDetails{});
}

bool PluginProcessor::acceptsMidi() const
{
    return true;
}

bool PluginProcessor::producesMidi() const
{
    return false;
}

bool PluginProcessor::isMidiEffect() const
{
    return false;
}

void PluginProcessor::setEditorFactory(EditorFactory factory) noexcept
{
    editorFactory = factory;
}

void PluginProcessor::setAudioTrimmerFactory(AudioTrimmerFactory factory) noexcept
{
    audioTrimmerFactory = factory;
}

void PluginProcessor::setOpenRoomChangedHook(OpenRoomChangedHook hook) noexcept
{
    openRoomChangedHook = hook;
}

juce::AudioProcessorEditor* PluginProcessor::createEditor()
{
    if (editorFactory != nullptr)
        return editorFactory(*this);
    return new juce::GenericAudioProcessorEditor(*this);
}

bool PluginProcessor::hasEditor() const
{
    return true;
}

int PluginProcessor::getNumPrograms()
{
    return 1;
}

int PluginProcessor::getCurrentProgram()
{
    return 0;
}

void PluginProcessor::setCurrentProgram(int) {}

const juce::String PluginProcessor::getProgramName(int)
{
    return {};
}

void PluginProcessor::changeProgramName(int, const juce::String&) {}

void PluginProcessor::getStateInformation(juce::MemoryBlock& destData)
{
    if (withMessageThreadRights([this, &destData] { writeState(destData); }) == MessageThreadRights::used)
        return;
    // The room can't be written from here (the autosave writes it on the message thread); the
    // session keeps naming the open room, or the one a waiting restore opens.
    putSessionRoomInto(destData);
}

void PluginProcessor::writeState(juce::MemoryBlock& destData)
{
    const auto openRoomId = roomModel.getRoomId().get();
    if (openRoomId && !saveOpenRoom())
        juce::Logger::writeToLog("Orvela: could not save room.json of room " + juce::String(*openRoomId) +
                                 "; changes since the room was last saved are not on disk.");
    // A restore that waits for its turn opens its room before the session could be reloaded.
    putSessionRoomInto(destData);
}

// The state is the room's identifier as UTF-8 bytes without a terminator; no room, no bytes.
void PluginProcessor::putSessionRoomInto(juce::MemoryBlock& destData)
{
    const auto roomId = roomIdForHost();
    if (roomId)
        destData.replaceAll(roomId->data(), roomId->size());
    else
        destData.reset();
}

std::optional<std::string> PluginProcessor::roomIdForHost()
{
    const std::scoped_lock lock(openRoomIdLock);
    if (pendingRestore)
        return pendingRestore->roomId;
    if (unopenedSessionRoom)
        return unopenedSessionRoom;
    return openRoomIdForHost;
}

// An instance that only watches a room another instance holds must not overwrite its file: that
// room has nothing of ours to lose.
bool PluginProcessor::saveOpenRoom()
{
    const auto roomId = roomModel.getRoomId().get();
    if (!roomId || editorState.roomInUse->get())
        return true;
    return writeOpenRoomFile(*roomId);
}

std::string PluginProcessor::describeUnopenedRoom(const std::string& roomId)
{
    AppDataDirectoryAdapter directory;
    // A link that leads nowhere has no contents to copy in: the folder it names must come back.
    if (directory.isLinkedRoomFolder(roomId))
        return directory.isRoomFolderLinkBroken(roomId) ? core::kRoomFolderLinkBrokenText : core::kRoomFolderLinkedText;
    if (directory.isSpecialFile(roomId, "room.json"))
        return core::kRoomFileNotAFileText;
    const auto text = directory.readTextFile(roomId, "room.json");
    if (!text)
        return core::kRoomFileMissingText;
    JsonSerializerAdapter serializer;
    std::optional<core::JsonValue> tree;
    const std::string problem = core::findRoomFileProblem(*text, serializer, tree);
    return problem.empty() ? core::kRoomFileDamagedText : problem;
}

bool PluginProcessor::writeOpenRoomFile(const std::string& roomId)
{
    AppDataDirectoryAdapter directory;
    return directory.writeTextFile(roomId, "room.json", roomModel.toJson());
}

void PluginProcessor::setStateInformation(const void* data, int sizeInBytes)
{
    // A saved state is exactly one room identifier. Anything else (a foreign or damaged block,
    // or a size that does not say where the block ends) opens nothing, and only the bytes the
    // host vouches for are read.
    if (sizeInBytes <= 0)
        return;
    const auto roomId = core::readSavedRoomId(data, static_cast<std::size_t>(sizeInBytes));
    if (!roomId)
        return;
    // A restore that can't be done now, while the message thread is held, is done as soon as it is
    // free, unless a newer one was done meanwhile; one asked for by a thread that is being stopped
    // is dropped.
    const auto ticket = takeRestoreTicket();
    const auto rights = withMessageThreadRights(
        [this, &roomId, ticket]
        {
            if (claimRestore(ticket))
                restoreState(*roomId);
        });
    if (rights == MessageThreadRights::busy)
        queueRestore(*roomId, ticket);
}

std::uint64_t PluginProcessor::takeRestoreTicket()
{
    const std::scoped_lock lock(openRoomIdLock);
    return ++lastRestoreTicket;
}

// With the message thread's rights, right before the restore of ticket is done: false when a
// newer one was done or put off already. A waiting older one is dropped.
bool PluginProcessor::claimRestore(std::uint64_t ticket)
{
    const std::scoped_lock lock(openRoomIdLock);
    if (ticket < newestRestore)
        return false;
    newestRestore = ticket;
    if (pendingRestore && pendingRestore->ticket < ticket)
        pendingRestore.reset();
    return true;
}

void PluginProcessor::queueRestore(const std::string& roomId, std::uint64_t ticket)
{
    {
        const std::scoped_lock lock(openRoomIdLock);
        if (ticket < newestRestore)
            return;
        newestRestore = ticket;
        pendingRestore = PendingRestore{roomId, ticket};
    }
    const bool posted = juce::MessageManager::callAsync(
        [alive = alive, roomId, ticket]
        {
            if (auto* processor = *alive)
                processor->runQueuedRestore(roomId, ticket);
        });
    // A loop that takes no more messages never opens the room: nothing may name it.
    if (!posted)
    {
        const std::scoped_lock lock(openRoomIdLock);
        if (pendingRestore && pendingRestore->ticket == ticket)
            pendingRestore.reset();
    }
}

// On the message thread.
void PluginProcessor::runQueuedRestore(const std::string& roomId, std::uint64_t ticket)
{
    {
        const std::scoped_lock lock(openRoomIdLock);
        if (!pendingRestore || pendingRestore->ticket != ticket)
            return;
    }
    restoreState(roomId);
    const std::scoped_lock lock(openRoomIdLock);
    if (pendingRestore && pendingRestore->ticket == ticket)
        pendingRestore.reset();
}

void PluginProcessor::restoreState(const std::string& roomId)
{
    // Loading replaces the open room, whose latest edits may not have reached its file yet: they
    // are written first, as the room menu does, and a room that can't be written stays open.
    const bool openHereAlready = roomModel.getRoomId().get() == roomId && !editorState.roomInUse->get();
    if (!saveOpenRoom())
    {
        if (roomModel.getRoomId().get() != roomId)
            editorState.roomRestoreProblem->set(core::kOpenRoomNotSavedText);
        return;
    }
    // As in the room menu: the room open here, once written, is what its file says, and reading it
    // back would drop a sound being imported into one of its gestures.
    if (openHereAlready)
        return;
    roomLoader->loadRoom(roomId);
    if (roomModel.getRoomId().get() != roomId)
        keepUnopenedSessionRoom(roomId);
}

// A room the session names but that can't be opened (its disk not mounted, its file damaged) is
// still the session's room: a state saved now must name it, or the session would lose its only
// link to it for good. No other room stands in for it; the editor tells the user why it is not
// open (at once, or when it next opens) and lets them open or make another.
void PluginProcessor::keepUnopenedSessionRoom(const std::string& roomId)
{
    const std::string reason = describeUnopenedRoom(roomId);
    bool changed = false;
    {
        const std::scoped_lock lock(openRoomIdLock);
        changed = unopenedSessionRoom != roomId;
        unopenedSessionRoom = roomId;
    }
    editorState.sessionRoomProblem->set(reason);
    editorState.roomRestoreProblem->set(reason);
    if (changed)
        tellSessionRoomChanged();
    closeOpenRoom();
}

// As the room menu leaves a deleted room: its identifier first, so that nothing that follows the
// open room writes the emptied model into its folder (it was written just before).
void PluginProcessor::closeOpenRoom()
{
    if (!roomModel.getRoomId().get())
        return;
    roomModel.getRoomId().set(std::nullopt);
    roomModel.reset();
    roomModel.getName().set({});
}

bool PluginProcessor::isBusesLayoutSupported(const BusesLayout& layouts) const
{
    return layouts.getMainOutputChannelSet() == juce::AudioChannelSet::stereo();
}

} // namespace qv::orvela

// The plug-in client's entry point: every wrapper (VST3, standalone) builds its instance here.
juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new qv::orvela::PluginProcessor();
}
