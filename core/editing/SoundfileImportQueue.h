#pragma once

#include "core/editing/CancellationFlag.h"
#include "core/editing/ISoundfileImportQueue.h"
#include "core/editing/SoundfileImportPlan.h"
#include "core/editing/SoundfileImportTarget.h"
#include "core/editing/SoundfileImporter.h"
#include "core/model/IGestureCollection.h"
#include "core/ports/IClock.h"
#include "core/ports/IRoomLock.h"
#include "core/ports/IWorkerThread.h"
#include "core/rooms/writing/RoomFilesInWriting.h"
#include "core/values/IValue.h"

#include <atomic>
#include <deque>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace qv::orvela::core
{

class RoomModel;

/** The one ISoundfileImportQueue: a SoundfileImporter whose file work runs on a worker thread.
    The message thread plans each import (names, checks), the worker writes its files, and a tick
    of the clock after the worker is done hands the result to the gesture (adopt) or drops it
    (discard) when its gesture has gone. Only then does the next import start, so the importer's
    services are never used by both threads at once. The clock runs only while an import does.

    A gesture that leaves the open room is settled on the next tick, once whatever took its place
    is in: still in its room, the gesture was deleted and its import goes; another room open, the
    room was left and the import goes on, to end in that room's room.json on disk (under the room's
    claim, so never in a room another instance has open); its room open again and held here, the
    import goes back to its gesture there. A room only watched here (held by another instance) is
    never written through the open room: the import takes the stored road, whose claim then fails,
    and its files go. A gesture is known by its key, which no other in its room has, and is only
    the one the import was chosen for while its name and sound are still as last seen here. A
    gesture that leaves as its room closes, which happens only when the room is deleted, takes
    its import with it at once.

    The running import's new sound and dry file are listed in filesInWriting from before its first
    byte until room.json names them or they are deleted, so that opening its room meanwhile never
    cleans them up as leftovers.

    Destroying the queue drops what waits, asks the running import to stop and waits for it, which
    takes no longer than a block of its copies or decodes; nothing it wrote stays behind. Message
    thread. */
class SoundfileImportQueue : public ISoundfileImportQueue, public IGestureCollection::Listener, public IClock::Listener
{
public:
    /** Takes the importer, the worker, the clock, a claim of its own for rooms that are not open
        here and a model to read their room.json into; lists the files it writes in filesInWriting.
        roomInUse is true while another instance holds the open room. room, roomInUse and
        filesInWriting must outlive the queue. */
    SoundfileImportQueue(std::unique_ptr<SoundfileImporter> importer, std::unique_ptr<IWorkerThread> worker,
                         std::unique_ptr<IClock> clock, std::unique_ptr<IRoomLock> storedRoomLock,
                         std::unique_ptr<RoomModel> storedRoom, RoomModel& room, const IValue<bool>& roomInUse,
                         RoomFilesInWriting& filesInWriting);
    ~SoundfileImportQueue() override;

    SoundfileImportQueue(const SoundfileImportQueue&) = delete;
    SoundfileImportQueue& operator=(const SoundfileImportQueue&) = delete;

    std::optional<SoundfileProblem> startImport(Gesture& gesture, const std::string& path, float sampleRate,
                                                int numChannels) override;
    std::string getImportingFile(const Gesture* gesture) const override;
    std::vector<SoundfileImportInProgress> getImportsInProgress() const override;
    void addListener(ISoundfileImportQueue::Listener* listener) override;
    void removeListener(ISoundfileImportQueue::Listener* listener) override;

    /** Lets go of the gestures that left the room: their imports are settled on the next tick. */
    void gesturesChanged(const std::vector<std::unique_ptr<Gesture>>& gestures) override;
    /** Settles the imports whose gestures left, collects a finished import and starts the next. */
    void onClockTick() override;

private:
    struct Job
    {
        Gesture* gesture; // null while the gesture is not in the open room
        SoundfileImportPlan plan;
        // As last seen: what finds the gesture again, and what the user is told.
        SoundfileImportTarget target;
        std::string roomName;
        bool dropped = false;        // its gesture or its room was deleted: what it writes goes
        bool gestureChanged = false; // changed elsewhere while its room was left: refused at the end
    };

    // What the worker hands back; read on the message thread only once done is set.
    struct Outcome
    {
        WrittenSoundfile files;
        std::atomic<bool> done{false};
    };

    void startNext();
    void noteGestures();
    bool settleLeftJobs();
    bool holdsOpenRoom(const std::string& roomId) const;
    void noteStoredSound(const Job& job);
    void finish(Job job, WrittenSoundfile files);
    void finishInStoredRoom(Job& job, WrittenSoundfile& files);
    void tellFailure(const Job& job, SoundfileProblem problem, bool roomLeft);
    void listFiles(const SoundfileImportPlan& plan);
    void unlistFiles(const SoundfileImportPlan& plan);
    void setTicking(bool shouldTick);
    template <typename Call>
    void tell(const Call& call);

    std::unique_ptr<SoundfileImporter> importer;
    std::unique_ptr<IClock> clock;
    std::unique_ptr<IRoomLock> storedRoomLock;
    std::unique_ptr<RoomModel> storedRoom;
    RoomModel& room;
    const IValue<bool>& roomInUse;
    RoomFilesInWriting& filesInWriting;
    std::deque<Job> waiting;
    std::optional<Job> running;
    std::shared_ptr<Outcome> outcome;
    std::shared_ptr<CancellationFlag> cancelled = std::make_shared<CancellationFlag>();
    std::set<ISoundfileImportQueue::Listener*> listeners;
    bool ticking = false;
    // Last: destroyed first, so that a job still running never outlives the importer it uses.
    std::unique_ptr<IWorkerThread> worker;
};

} // namespace qv::orvela::core
