#include "core/editing/SoundfileImportQueue.h"

#include "core/model/Gesture.h"
#include "core/model/RoomModel.h"

#include <algorithm>
#include <utility>

namespace qv::orvela::core
{

SoundfileImportQueue::SoundfileImportQueue(std::unique_ptr<SoundfileImporter> importerToUse,
                                           std::unique_ptr<IWorkerThread> workerToUse,
                                           std::unique_ptr<IClock> clockToUse, RoomModel& roomToUse)
    : importer(std::move(importerToUse)),
      clock(std::move(clockToUse)),
      room(roomToUse),
      worker(std::move(workerToUse))
{
    room.addGesturesListener(this);
}

SoundfileImportQueue::~SoundfileImportQueue()
{
    setTicking(false);
    room.removeGesturesListener(this);
    waiting.clear();
    // The running job sees the flag after its current step and deletes what it wrote.
    cancelled->store(true);
    worker.reset();
    // One that had finished before it could see the flag left its files for the message thread.
    if (running && outcome != nullptr && outcome->files.dryClip != nullptr)
        importer->discard(running->plan);
}

std::optional<SoundfileProblem> SoundfileImportQueue::startImport(Gesture& gesture, const std::string& path,
                                                                  float sampleRate, int numChannels)
{
    auto plan = importer->plan(gesture, path, sampleRate, numChannels);
    if (!plan)
        return importer->findRefusal(path, sampleRate, numChannels).value_or(SoundfileProblem::Unsupported);
    waiting.push_back(Job{&gesture, std::move(*plan)});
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
    bool dropped = false;
    const auto forget = [&](Job& job)
    {
        if (job.gesture != nullptr && !inRoom(job.gesture))
        {
            job.gesture = nullptr;
            dropped = true;
        }
    };
    if (running)
        forget(*running);
    for (Job& job : waiting)
        forget(job);
    // Nothing was written for a waiting job: it simply goes.
    waiting.erase(std::remove_if(waiting.begin(), waiting.end(), [](const Job& job) { return job.gesture == nullptr; }),
                  waiting.end());
    if (dropped)
        tell([](ISoundfileImportQueue::Listener& l) { l.importsChanged(); });
}

void SoundfileImportQueue::onClockTick()
{
    if (!running || outcome == nullptr || !outcome->done.load())
        return;
    Job job = std::move(*running);
    WrittenSoundfile files = std::move(outcome->files);
    running.reset();
    outcome.reset();
    finish(std::move(job), std::move(files));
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
    auto* files = importer.get();
    const bool started = worker->start(
        [files, plan = running->plan, result = outcome, stop = cancelled]
        {
            auto written = files->writeFiles(plan, stop.get());
            if (stop->load() && written.dryClip != nullptr)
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

void SoundfileImportQueue::finish(Job job, WrittenSoundfile files)
{
    if (job.gesture == nullptr)
    {
        if (files.dryClip != nullptr)
            importer->discard(job.plan);
        return;
    }
    SoundfileProblem problem = files.problem;
    if (files.dryClip != nullptr)
    {
        if (importer->adopt(*job.gesture, job.plan, std::move(files.dryClip)))
            return;
        problem = importer->whyNotWritten(job.plan);
    }
    const std::string path = job.plan.sourcePath;
    tell([&path, problem](ISoundfileImportQueue::Listener& l) { l.importFailed(path, problem); });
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
