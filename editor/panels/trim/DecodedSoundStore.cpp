/*
 * Holds decoded sounds in a most-recently-used list and decodes what is missing, either at once on
 * the message thread or on a one-thread pool. A lookup compares the file's current stamp with the
 * held one. A miss on a large file goes from acquire through startDecode to a DecodeJob, whose
 * result returns by callAsync to decodeEnded, which keeps the sound and then runs the waiting
 * callbacks. Jobs and requests reach the store only through a weak pointer, so both notice when it
 * is gone. Cancelling reaches a queued job through an atomic flag.
 */
#include "editor/panels/trim/DecodedSoundStore.h"

#include "platform/AudioDecoderAdapter.h"

#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_events/juce_events.h>

#include <algorithm>
#include <cmath>
#include <new>
#include <optional>
#include <span>
#include <utility>

namespace qv::orvela
{
namespace
{
juce::File fileAt(const std::string& path)
{
    // The path is UTF-8, while juce::String's plain char constructor expects ASCII, so names with
    // accents need this conversion.
    return juce::File(juce::String::fromUTF8(path.c_str(), static_cast<int>(path.size())));
}

DecodedSoundStore::FileStamp stampOf(const juce::File& file)
{
    return {file.getSize(), file.getLastModificationTime().toMilliseconds(), file.getFileIdentifier()};
}

/** The stamp of the file at path; nothing when no file is there (an empty path included). */
std::optional<DecodedSoundStore::FileStamp> stampOfExistingFile(const std::string& path)
{
    const auto file = fileAt(path);
    if (path.empty() || !file.existsAsFile())
        return std::nullopt;
    return stampOf(file);
}

// Counts the clip only, not peaks or outline. The same figure is added in keep and subtracted on
// removal, so sampleBytes stays exact. Two channels of 48000 frames count 2 * 48000 * 4 = 384000
// bytes.
std::size_t sampleBytesOf(const DecodedSound& sound)
{
    return sound.clip->getNumChannels() * sound.clip->getNumFrames() * sizeof(float);
}

std::size_t outlineBytesOf(const core::AudioClip& outline)
{
    return outline.getNumChannels() * outline.getNumFrames() * sizeof(float);
}

/** The running extremes of one stretch of one channel, skipping what cannot be drawn. */
struct Extremes
{
    // Both start at zero, so a stretch without a finite sample peaks at 0 and lowest <= 0 <=
    // highest always holds, as peak() needs.
    float lowest = 0.0f;
    float highest = 0.0f;

    void take(const float* samples, int count)
    {
        const auto range = juce::FloatVectorOperations::findMinAndMax(samples, count);
        if (std::isfinite(range.getStart()) && std::isfinite(range.getEnd()))
        {
            lowest = std::min(lowest, range.getStart());
            highest = std::max(highest, range.getEnd());
            return;
        }
        // Only a float file holding NaN or infinities gets here: skip those samples one by one.
        for (int i = 0; i < count; ++i)
            if (std::isfinite(samples[i]))
            {
                lowest = std::min(lowest, samples[i]);
                highest = std::max(highest, samples[i]);
            }
    }

    /** The sample of larger magnitude; the bars a waveform draws are magnitudes. */
    float peak() const noexcept { return highest >= -lowest ? highest : lowest; }
};

/** The samples themselves for a short clip; otherwise, for each of outlineFrames equal stretches,
    its finite sample of largest magnitude. */
core::AudioClip makeOutline(const core::AudioClip& clip, std::size_t outlineFrames)
{
    const std::size_t frames = clip.getNumFrames();
    std::vector<std::vector<float>> outline;
    if (frames <= outlineFrames)
    {
        for (std::size_t c = 0; c < clip.getNumChannels(); ++c)
            outline.push_back(clip.getChannel(c));
        return core::AudioClip(std::move(outline), clip.getSampleRate());
    }
    outline.assign(clip.getNumChannels(), std::vector<float>(outlineFrames));
    for (std::size_t c = 0; c < clip.getNumChannels(); ++c)
    {
        const float* samples = clip.getChannel(c).data();
        for (std::size_t j = 0; j < outlineFrames; ++j)
        {
            // Multiplying before dividing makes the stretches meet without gap or overlap, and
            // since frames > outlineFrames none is empty. With 100000 frames, stretch 0 is [0, 3),
            // stretch 1 is [3, 6) and stretch 19 is [57, 61).
            const auto from = j * frames / outlineFrames;
            const auto to = (j + 1) * frames / outlineFrames;
            Extremes stretch;
            stretch.take(samples + from, static_cast<int>(to - from));
            outline[c][j] = stretch.peak();
        }
    }
    // Scaling the rate keeps the duration: 441000 frames at 44100 Hz become 32768 at 3276.8 Hz,
    // still 10 s.
    const double rate = clip.getSampleRate() * static_cast<double>(outlineFrames) / static_cast<double>(frames);
    return core::AudioClip(std::move(outline), rate);
}
} // namespace

/** Decodes one file on the store's thread and posts the result back to the message thread. */
class DecodedSoundStore::DecodeJob : public juce::ThreadPoolJob
{
public:
    DecodeJob(std::unique_ptr<core::IAudioDecoder> decoderToUse, std::string pathToDecode, FileStamp stampBefore,
              std::shared_ptr<std::atomic<bool>> unwantedFlag, std::weak_ptr<DecodedSoundStore*> owner)
        : juce::ThreadPoolJob("Orvela sound decode"),
          decoder(std::move(decoderToUse)),
          path(std::move(pathToDecode)),
          stamp(stampBefore),
          unwanted(std::move(unwantedFlag)),
          store(std::move(owner))
    {
    }

    JobStatus runJob() override
    {
        // The flag is read once, before the decode, so raising it later has no effect on this job.
        // shouldExit() turns true when the destructor empties the pool.
        const bool skipped = unwanted->load() || shouldExit();
        std::shared_ptr<const DecodedSound> sound;
        if (!skipped)
            sound = decodeFile(*decoder, path);
        if (shouldExit())
            return jobHasFinished; // the store is going: nobody to hand the sound to
        // The message thread decides what becomes of it; a store destroyed meanwhile drops it.
        juce::MessageManager::callAsync(
            [owner = store, path = path, stamp = stamp, sound, skipped]
            {
                // Runs on the message thread, perhaps after the pool has deleted the job, which is
                // why the lambda captures copies and not this.
                if (auto alive = owner.lock())
                    (*alive)->decodeEnded(path, stamp, sound, skipped);
            });
        return jobHasFinished;
    }

private:
    std::unique_ptr<core::IAudioDecoder> decoder;
    std::string path;
    FileStamp stamp;
    std::shared_ptr<std::atomic<bool>> unwanted;
    std::weak_ptr<DecodedSoundStore*> store;
};

// ---- Request ---------------------------------------------------------------------------------

DecodedSoundStore::Request::~Request()
{
    cancel();
}

// Waiters are keyed by id and not by the request's address, so a move needs no change in the
// store. The source is left with id 0, which no waiter has because ids start at 1.
DecodedSoundStore::Request::Request(Request&& other) noexcept
    : store(std::move(other.store)),
      path(std::move(other.path)),
      id(std::exchange(other.id, 0))
{
    other.store.reset();
}

DecodedSoundStore::Request& DecodedSoundStore::Request::operator=(Request&& other) noexcept
{
    if (this != &other)
    {
        // Withdraws the request being replaced; otherwise its callback would stay registered with
        // no object left to cancel it.
        cancel();
        store = std::move(other.store);
        path = std::move(other.path);
        id = std::exchange(other.id, 0);
        other.store.reset();
    }
    return *this;
}

void DecodedSoundStore::Request::cancel()
{
    if (auto alive = store.lock())
        (*alive)->dropWaiter(path, id);
    store.reset();
    path.clear();
    id = 0;
}

// Turns false before the callbacks run, because decodeEnded removes the pending entry first. A
// decode that was skipped and started again keeps its ids, so its requests are pending again.
bool DecodedSoundStore::Request::isPending() const
{
    const auto alive = store.lock();
    return alive != nullptr && (*alive)->isWaiting(path, id);
}

// ---- DecodedSoundStore -----------------------------------------------------------------------

std::shared_ptr<DecodedSoundStore> DecodedSoundStore::shared()
{
    // Weak, so that the store and its thread end with the last holder instead of lasting until
    // static destruction.
    static std::weak_ptr<DecodedSoundStore> instance;
    auto store = instance.lock();
    if (store == nullptr)
    {
        store = std::make_shared<DecodedSoundStore>();
        instance = store;
    }
    return store;
}

DecodedSoundStore::DecodedSoundStore()
    : DecodedSoundStore([] { return std::make_unique<AudioDecoderAdapter>(); }, defaultSampleBudget,
                        defaultOutlineBudget, defaultSyncDecodeBytes)
{
}

// self is a heap cell holding this store's address, which lets weak pointers follow the store's
// lifetime however it was created. The address stays right because the store can be neither copied
// nor moved.
DecodedSoundStore::DecodedSoundStore(DecoderFactory decoderFactory, std::size_t samples, std::size_t outlines,
                                     std::int64_t syncBytes)
    : makeDecoder(std::move(decoderFactory)),
      sampleBudget(samples),
      outlineBudget(outlines),
      syncDecodeBytes(syncBytes),
      self(std::make_shared<DecodedSoundStore*>(this))
{
}

// The order matters: first results and requests are cut off, then the flags make any job about to
// start skip its decode, so that the final wait is for a running decode at most.
DecodedSoundStore::~DecodedSoundStore()
{
    self.reset(); // posted results and live requests now find the store gone
    for (auto& [path, waiting] : pending)
        waiting.unwanted->store(true);
    // Wait for a running decode however long it takes (a long file on a busy machine can take
    // seconds): the pool kills a job's thread that outlives a timeout, and that crashes the program.
    pool.removeAllJobs(true, -1);
}

// A clip without channels or frames counts as a failure, so a DecodedSound from here has samples
// and a non-null outline. The byte counts dereference both without checking.
std::shared_ptr<const DecodedSound> DecodedSoundStore::decodeFile(core::IAudioDecoder& decoder, const std::string& path)
{
    try
    {
        auto clip = makeSharedClip(decoder.decode(path));
        if (clip == nullptr || clip->getNumChannels() == 0 || clip->getNumFrames() == 0)
            return nullptr;
        auto sound = std::make_shared<DecodedSound>();
        sound->clip = clip;
        for (std::size_t c = 0; c < clip->getNumChannels(); ++c)
            sound->peaks.emplace_back(std::span<const float>(clip->getChannel(c)));
        sound->outline = std::make_shared<const core::AudioClip>(makeOutline(*clip, outlineFrames));
        return sound;
    }
    catch (const std::bad_alloc&)
    {
        return nullptr; // more sound than memory holds
    }
}

DecodedSoundStore::Entry* DecodedSoundStore::findEntry(const std::string& path, const FileStamp& stamp)
{
    const auto found = std::find_if(entries.begin(), entries.end(), [&](const Entry& e) { return e.path == path; });
    if (found == entries.end())
        return nullptr;
    // sampleBytes must be lowered before the entry goes. Callers that already hold the sound keep
    // it through their own shared pointer.
    if (!(found->stamp == stamp))
    {
        if (found->sound != nullptr)
            sampleBytes -= sampleBytesOf(*found->sound);
        entries.erase(found); // the file changed on disk
        return nullptr;
    }
    // Relinks the node at the front without copying it. This is what records a use, for outline
    // lookups as well as for samples.
    entries.splice(entries.begin(), entries, found);
    return &entries.front();
}

std::shared_ptr<const DecodedSound> DecodedSoundStore::find(const std::string& path)
{
    // Needs no existence check: a deleted file reports size 0, which differs from the stamp of a
    // non-empty file, so its entry is dropped.
    const auto* entry = findEntry(path, stampOf(fileAt(path)));
    // Null also for an entry whose samples were dropped. acquire then decodes again and keep
    // replaces that entry.
    return entry != nullptr ? entry->sound : nullptr;
}

std::shared_ptr<const core::AudioClip> DecodedSoundStore::findOutline(const std::string& path)
{
    const auto* entry = findEntry(path, stampOf(fileAt(path)));
    return entry != nullptr ? entry->outline : nullptr;
}

std::shared_ptr<const DecodedSound> DecodedSoundStore::acquire(const std::string& path, Request& request,
                                                               std::function<void()> onDecoded)
{
    request.cancel();
    if (auto held = find(path))
        return held;
    const auto stamp = stampOfExistingFile(path);
    if (!stamp)
        return nullptr;
    auto waiting = pending.find(path);
    if (waiting == pending.end())
    {
        // The limit is inclusive: by default a file of exactly 1048576 bytes is decoded here. On
        // this path onDecoded is never stored, so the caller has to act on the returned value,
        // null included.
        if (stamp->sizeBytes <= syncDecodeBytes)
            return decodeNow(path);
        startDecode(path, *stamp);
        waiting = pending.find(path);
    }
    const auto id = nextRequestId++;
    waiting->second.waiters.emplace(id, std::move(onDecoded));
    // The last waiter may have cancelled earlier and raised the flag; lowering it lets a queued
    // job decode after all. If the job has already read it, the result comes back as skipped and
    // decodeEnded starts another.
    waiting->second.unwanted->store(false);
    request.store = self;
    request.path = path;
    request.id = id;
    return nullptr;
}

// Does not look at pending, so a file also queued in the background can be decoded twice; keep
// then replaces the entry instead of adding a second.
std::shared_ptr<const DecodedSound> DecodedSoundStore::decodeNow(const std::string& path)
{
    if (auto held = find(path))
        return held;
    // The stamp is taken before the read: a file rewritten meanwhile is read again next time.
    const auto stamp = stampOfExistingFile(path);
    if (!stamp)
        return nullptr;
    ++decodeCount;
    auto decoder = makeDecoder();
    auto sound = decodeFile(*decoder, path);
    if (sound != nullptr)
        keep(path, *stamp, sound);
    return sound;
}

// The path must have no pending entry, since emplace would not replace one, and the caller must
// add the waiters afterwards.
void DecodedSoundStore::startDecode(const std::string& path, const FileStamp& stamp)
{
    Pending waiting{stamp, std::make_shared<std::atomic<bool>>(false), {}};
    ++decodeCount;
    // Queuing before pending is filled is fine: the result arrives as a message, which cannot be
    // handled until this call has returned. The pool deletes the job when it ends.
    pool.addJob(new DecodeJob(makeDecoder(), path, stamp, waiting.unwanted, self), true);
    pending.emplace(path, std::move(waiting));
}

void DecodedSoundStore::decodeEnded(const std::string& path, const FileStamp& stamp,
                                    std::shared_ptr<const DecodedSound> sound, bool skipped)
{
    auto found = pending.find(path);
    if (found == pending.end())
        return;
    // Taken out before any callback runs, so that a callback can call acquire for the same path
    // and start a fresh decode.
    auto waiters = std::move(found->second.waiters);
    pending.erase(found);
    if (skipped)
    {
        // Skipped because nobody waited when it was due; whoever asked since still gets a decode.
        if (!waiters.empty())
        {
            // Reuses the first stamp. If the file has changed since, the next lookup finds a
            // mismatch and the file is read again.
            startDecode(path, stamp);
            pending.find(path)->second.waiters = std::move(waiters);
        }
        return;
    }
    // Kept before the callbacks, which carry no result and have to look the sound up. After a
    // failed decode they run too, and find nothing new.
    if (sound != nullptr)
        keep(path, stamp, std::move(sound));
    // One at a time, each taken out before it runs: a callback may cancel the requests of others.
    auto* const outer = std::exchange(delivering, &waiters);
    while (!waiters.empty())
    {
        auto callback = std::move(waiters.begin()->second);
        waiters.erase(waiters.begin());
        if (callback)
            callback();
    }
    // Back to null unless deliveries are nested, so dropWaiter never reaches into the local map
    // once it is gone.
    delivering = outer;
}

void DecodedSoundStore::keep(const std::string& path, const FileStamp& stamp, std::shared_ptr<const DecodedSound> sound)
{
    const auto old = std::find_if(entries.begin(), entries.end(), [&](const Entry& e) { return e.path == path; });
    if (old != entries.end())
    {
        if (old->sound != nullptr)
            sampleBytes -= sampleBytesOf(*old->sound);
        entries.erase(old);
    }
    sampleBytes += sampleBytesOf(*sound);
    // The entry gets its own pointer to the outline, which therefore survives when dropOverBudget
    // resets the sound.
    auto outline = sound->outline;
    entries.push_front({path, stamp, std::move(sound), std::move(outline)});
    dropOverBudget();
}

// With a budget of 512 MiB and sounds of 300 (front), 200 and 100 MiB, dropping the last leaves
// 500 and the loop stops. A front sound larger than the whole budget stays.
void DecodedSoundStore::dropOverBudget()
{
    // Samples go first, least recently used first; the entry just used keeps its samples.
    for (auto it = entries.rbegin(); sampleBytes > sampleBudget && it != entries.rend(); ++it)
        if (it->sound != nullptr && &*it != &entries.front())
        {
            sampleBytes -= sampleBytesOf(*it->sound);
            it->sound.reset();
        }
    std::size_t outlineBytes = 0;
    for (const auto& entry : entries)
        outlineBytes += outlineBytesOf(*entry.outline);
    // Here whole entries go, from the back, and the front one always stays. A long stereo outline
    // takes 262144 bytes, so the default budget holds 128 and the 129th pushes out the oldest.
    while (outlineBytes > outlineBudget && entries.size() > 1)
    {
        outlineBytes -= outlineBytesOf(*entries.back().outline);
        if (entries.back().sound != nullptr)
            sampleBytes -= sampleBytesOf(*entries.back().sound);
        entries.pop_back();
    }
}

void DecodedSoundStore::dropWaiter(const std::string& path, std::uint64_t id)
{
    // Ids are unique across the store, so erasing one that belongs to another path's delivery does
    // nothing.
    if (delivering != nullptr)
        delivering->erase(id);
    const auto found = pending.find(path);
    if (found == pending.end())
        return;
    found->second.waiters.erase(id);
    // Only raises the flag. The pending entry stays until the job reports back, so a later acquire
    // can still join it.
    if (found->second.waiters.empty())
        found->second.unwanted->store(true);
}

bool DecodedSoundStore::isWaiting(const std::string& path, std::uint64_t id) const
{
    const auto found = pending.find(path);
    return found != pending.end() && found->second.waiters.count(id) != 0;
}

void DecodedSoundStore::clear()
{
    entries.clear();
    // A running total, so it has to be reset together with the list.
    sampleBytes = 0;
}
} // namespace qv::orvela
