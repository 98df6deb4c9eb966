#include "core/editing/SoundfileImportQueue.h"

#include "core/model/Gesture.h"
#include "core/model/RoomModel.h"

#include <algorithm>
#include <utility>

namespace qv::orvela::core
{

SoundfileImportQueue::SoundfileImportQueue(std::unique_ptr<SoundfileImporter> importerToUse,
                                           std::unique_ptr<IWorkerThread> workerToUse,
                                           std::unique_ptr<IClock> clockToUse, std::unique_ptr<IRoomLock> lockToUse,
                                           std::unique_ptr<RoomModel> storedRoomToUse, RoomModel& roomToUse,
                                           const IValue<bool>& openRoomInUse, RoomFilesInWriting& inWriting)
    : importer(std::move(importerToUse)),
      clock(std::move(clockToUse)),
      storedRoomLock(std::move(lockToUse)),
      storedRoom(std::move(storedRoomToUse)),
      room(roomToUse),
      roomInUse(openRoomInUse),
      filesInWriting(inWriting),
      worker(std::move(workerToUse))
{
    room.addGesturesListener(this);
}

SoundfileImportQueue::~SoundfileImportQueue()
{
    setTicking(false);
    room.removeGesturesListener(this);
    waiting.clear();
    // The running job sees the flag within a block of its work and deletes what it wrote.
    cancelled->cancel();
    worker.reset();
    // One that had finished before it could see the flag left its files for the message thread.
    if (running && outcome != nullptr && outcome->files.dryClip != nullptr)
        importer->discard(running->plan);
    if (running)
        unlistFiles(running->plan);
}

std::optional<SoundfileProblem> SoundfileImportQueue::startImport(Gesture& gesture, const std::string& path,
                                                                  float sampleRate, int numChannels)
{
    auto plan = importer->plan(gesture, path, sampleRate, numChannels);
    if (!plan)
        return importer->findRefusal(path, sampleRate, numChannels).value_or(SoundfileProblem::Unsupported);
    waiting.push_back(Job{&gesture, std::move(*plan), SoundfileImportTarget::of(gesture), room.getName().get()});
    startNext();
    tell([](ISoundfileImportQueue::Listener& l) { l.importsChanged(); });
    return std::nullopt;
}

std::string SoundfileImportQueue::getImportingFile(const Gesture* gesture) const
{
    if (gesture == nullptr)
        return {};
    for (auto job = waiting.rbegin(); job != waiting.rend(); ++job)
        if (job->gesture == gesture)
            return job->plan.chosenFile;
    return running && running->gesture == gesture ? running->plan.chosenFile : std::string();
}

std::vector<SoundfileImportInProgress> SoundfileImportQueue::getImportsInProgress() const
{
    std::vector<SoundfileImportInProgress> imports;
    const auto add = [&imports](const Job& job)
    {
        if (!job.dropped)
            imports.push_back({job.plan.chosenFile, job.target.gestureName, job.roomName});
    };
    if (running)
        add(*running);
    for (const Job& job : waiting)
        add(job);
    return imports;
}

void SoundfileImportQueue::addListener(ISoundfileImportQueue::Listener* listener)
{
    if (listener != nullptr)
        listeners.insert(listener);
}

void SoundfileImportQueue::removeListener(ISoundfileImportQueue::Listener* listener)
{
    listeners.erase(listener);
}

void SoundfileImportQueue::gesturesChanged(const std::vector<std::unique_ptr<Gesture>>& gestures)
{
    const auto inRoom = [&gestures](const Gesture* gesture)
    { return std::any_of(gestures.begin(), gestures.end(), [gesture](const auto& g) { return g.get() == gesture; }); };
    bool left = false;
    // Whether the gesture was deleted or its room left is not known yet: a room being opened
    // replaces the gestures before it sets its identifier. A room is closed, its identifier gone
    // before its gestures, only as it is deleted: its imports go then, so that nothing asks about
    // them or names that room any more.
    const bool roomClosed = !room.getRoomId().get().has_value();
    const auto letGo = [&](Job& job)
    {
        if (job.gesture != nullptr && !inRoom(job.gesture))
        {
            job.gesture = nullptr;
            job.dropped = roomClosed;
            left = true;
        }
    };
    if (running)
        letGo(*running);
    for (Job& job : waiting)
        letGo(job);
    if (left)
        tell([](ISoundfileImportQueue::Listener& l) { l.importsChanged(); });
}

void SoundfileImportQueue::onClockTick()
{
    noteGestures();
    if (settleLeftJobs())
        tell([](ISoundfileImportQueue::Listener& l) { l.importsChanged(); });
    if (!running || outcome == nullptr || !outcome->done.load())
        return;
    Job job = std::move(*running);
    WrittenSoundfile files = std::move(outcome->files);
    running.reset();
    outcome.reset();
    finish(std::move(job), std::move(files));
    // A sound just given is what the next import into that gesture last saw of it, should the
    // room be left before the next tick.
    noteGestures();
    startNext();
    tell([](ISoundfileImportQueue::Listener& l) { l.importsChanged(); });
}

void SoundfileImportQueue::startNext()
{
    if (running || waiting.empty())
    {
        setTicking(running.has_value());
        return;
    }
    running = std::move(waiting.front());
    waiting.pop_front();
    outcome = std::make_shared<Outcome>();
    listFiles(running->plan);
    auto* files = importer.get();
    const bool started = worker->start(
        [files, plan = running->plan, result = outcome, stop = cancelled]
        {
            auto written = files->writeFiles(plan, *stop);
            if (stop->isCancelled() && written.dryClip != nullptr)
            {
                files->discard(plan);
                written.dryClip.reset();
            }
            result->files = std::move(written);
            result->done.store(true);
        });
    if (!started)
        outcome->done.store(true); // collected as a failure to write on the next tick
    setTicking(true);
}

// A gesture's key and names may change while its import runs; what was last seen of them finds it
// again and names the import once it has left the open room.
void SoundfileImportQueue::noteGestures()
{
    const auto note = [this](Job& job)
    {
        if (job.gesture == nullptr)
            return;
        job.target = SoundfileImportTarget::of(*job.gesture);
        job.roomName = room.getName().get();
    };
    if (running)
        note(*running);
    for (Job& job : waiting)
        note(job);
}

// True when an import went back to its gesture or was dropped, which the cards show.
bool SoundfileImportQueue::settleLeftJobs()
{
    bool changed = false;
    const auto settle = [&](Job& job)
    {
        if (job.gesture != nullptr || job.dropped || job.gestureChanged || !holdsOpenRoom(job.plan.roomId))
            return;
        const auto& gestures = room.getGestures();
        const auto found =
            std::find_if(gestures.begin(), gestures.end(),
                         [&job](const auto& gesture) { return gesture->getKey().get() == job.target.key; });
        const bool moved = std::any_of(gestures.begin(), gestures.end(),
                                       [&job](const auto& gesture) { return job.target.isMovedTo(*gesture); });
        if (found != gestures.end() && job.target.matches(**found))
            job.gesture = found->get();
        else if (found != gestures.end() || moved)
            job.gestureChanged = true; // changed in another window while the room was left
        else
            job.dropped = true;
        changed = true;
    };
    if (running)
        settle(*running);
    for (Job& job : waiting)
        settle(job);
    // Nothing was written for a waiting job: it simply goes.
    waiting.erase(std::remove_if(waiting.begin(), waiting.end(), [](const Job& job) { return job.dropped; }),
                  waiting.end());
    return changed;
}

// True when the open room is roomId and this instance may write it; a room another instance
// holds is only watched here, and its file is the holder's.
bool SoundfileImportQueue::holdsOpenRoom(const std::string& roomId) const
{
    return room.getRoomId().get() == std::optional(roomId) && !roomInUse.get();
}

// Every way out has either given the files to room.json (or to the open room, which saves them
// before it is left) or deleted them: only then are they taken off the list.
void SoundfileImportQueue::finish(Job job, WrittenSoundfile files)
{
    if (job.gesture != nullptr && !holdsOpenRoom(job.plan.roomId))
        job.gesture = nullptr;
    if (job.dropped || job.gestureChanged)
    {
        if (files.dryClip != nullptr)
            importer->discard(job.plan);
        if (job.gestureChanged)
            tellFailure(job, SoundfileProblem::GestureChanged, true);
    }
    else if (job.gesture == nullptr)
    {
        finishInStoredRoom(job, files);
    }
    else if (files.dryClip == nullptr)
    {
        tellFailure(job, files.problem, false);
    }
    else if (!importer->adopt(*job.gesture, job.plan, std::move(files.dryClip)))
    {
        tellFailure(job, importer->whyNotWritten(job.plan), false);
    }
    unlistFiles(job.plan);
}

// The room is not this instance's (not open here, or only watched); claimed for the write, it is
// open nowhere else either, so no other instance can save over the change or clean up the new
// files as unnamed. Without the claim the holder's copy of the room is the one that counts.
void SoundfileImportQueue::finishInStoredRoom(Job& job, WrittenSoundfile& files)
{
    SoundfileProblem problem = files.problem;
    if (files.dryClip != nullptr)
    {
        if (!storedRoomLock->tryLock(job.plan.roomId))
        {
            importer->discard(job.plan);
            problem = SoundfileProblem::RoomInUse;
        }
        else
        {
            const auto failure = importer->adoptIntoStoredRoom(job.plan, job.target, *storedRoom);
            storedRoomLock->unlock();
            storedRoom->reset();
            if (!failure)
            {
                noteStoredSound(job);
                return;
            }
            problem = *failure;
        }
    }
    tellFailure(job, problem, true);
}

// Another import waiting for the same gesture of that room finds it with the sound just given.
void SoundfileImportQueue::noteStoredSound(const Job& done)
{
    for (Job& job : waiting)
        if (job.gesture == nullptr && job.plan.roomId == done.plan.roomId && job.target.key == done.target.key)
            job.target.sound = done.plan.newSample;
}

void SoundfileImportQueue::tellFailure(const Job& job, SoundfileProblem problem, bool roomLeft)
{
    const std::string& path = job.plan.sourcePath;
    const auto leftRoom =
        roomLeft ? std::optional(SoundfileImportRoom{job.plan.roomId, job.roomName, job.target.gestureName})
                 : std::nullopt;
    tell([&path, problem, &leftRoom](ISoundfileImportQueue::Listener& l) { l.importFailed(path, problem, leftRoom); });
}

// Listed before the worker may write a byte of them, and for their temporaries too: the loader
// keeps the temporary of a listed name.
void SoundfileImportQueue::listFiles(const SoundfileImportPlan& plan)
{
    filesInWriting.add(plan.roomId, plan.newSample);
    filesInWriting.add(plan.roomId, plan.newDry);
}

void SoundfileImportQueue::unlistFiles(const SoundfileImportPlan& plan)
{
    filesInWriting.remove(plan.roomId, plan.newSample);
    filesInWriting.remove(plan.roomId, plan.newDry);
}

void SoundfileImportQueue::setTicking(bool shouldTick)
{
    if (shouldTick == ticking)
        return;
    ticking = shouldTick;
    if (ticking)
        clock->addListener(this);
    else
        clock->removeListener(this);
}

template <typename Call>
void SoundfileImportQueue::tell(const Call& call)
{
    // A listener may come or go while the others are told.
    const auto snapshot = listeners;
    for (auto* listener : snapshot)
        if (listeners.count(listener) != 0)
            call(*listener);
}

} // namespace qv::orvela::core
