#pragma once

#include "core/model/AudioClip.h"
#include "core/ports/IAudioDecoder.h"
#include "uicore/waveform/PeakSummary.h"

#include <juce_core/juce_core.h>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace qv::orvela
{
/** One sound file decoded whole, as the trim editor and the inspector draw it: the samples at the
    file's own rate, a peak summary per channel, and the outline the inspector's small waveform
    draws (the samples themselves for a short sound; for a longer one outlineFrames values per
    channel, value j the finite sample of largest magnitude among the frames [j n / F,
    (j + 1) n / F)). Drawn at any width below outlineFrames / 2 pixels, the outline gives the
    bars the whole file gives, to within one outline frame at each bar's edges. */
struct DecodedSound
{
    /** The file's samples, one vector per channel. */
    std::shared_ptr<const core::AudioClip> clip;
    /** One summary per channel of clip, for fast peaks of any range. */
    std::vector<uicore::PeakSummary> peaks;
    /** The outline, at the outline's own rate (the file's rate times outline frames over file frames). */
    std::shared_ptr<const core::AudioClip> outline;
};

/** The editor's one store of decoded sound files, shared by the trim editor's sound cache and the
    inspector's SOURCE waveform, so that a file is decoded once, through the one decoder
    (IAudioDecoder, normally AudioDecoderAdapter), however many views show it.

    A long file is decoded on the store's own background thread and handed back on the message
    thread; a short one (at most syncDecodeBytes on disk) is decoded at once, which costs less than
    a frame and spares the view a flash of its loading state. A request is an object: destroying
    or cancelling it guarantees its callback never runs, so a view that goes away mid-decode is
    never called back. A decode still queued when its last request goes is dropped; one already
    running finishes (a decode cannot be interrupted half-way) and its sound is kept for next time.

    Decoded samples are kept, least recently used first out, up to a byte budget; the much smaller
    outlines are kept up to a budget of their own after their samples are dropped, so that
    selecting a gesture again finds its outline without a decode. A file counts as the same while
    its size, modification time and file identity stay the same. Files that cannot be decoded are
    not remembered. Everything but the decode itself runs on the message thread. */
class DecodedSoundStore
{
public:
    /** Values per channel of the outline of a long sound. */
    static constexpr std::size_t outlineFrames = 32768;
    /** Bytes of decoded samples kept: two ten-minute stereo sounds. */
    static constexpr std::size_t defaultSampleBudget = std::size_t{512} << 20;
    /** Bytes of outlines kept: those of 128 long stereo sounds, one per key. */
    static constexpr std::size_t defaultOutlineBudget = 128 * 2 * outlineFrames * sizeof(float);
    /** Files up to this size are decoded at once on the message thread (a few seconds of sound). */
    static constexpr std::int64_t defaultSyncDecodeBytes = std::int64_t{1} << 20;

    /** Makes a decoder; called on the message thread, the decoder then used on the store's thread. */
    using DecoderFactory = std::function<std::unique_ptr<core::IAudioDecoder>()>;

    /** A wish for a file to be decoded in the background; its callback runs at most once, on the
        message thread, when the decode ends (well or not). Destroying or cancelling it first
        guarantees the callback never runs. Message thread only. */
    class Request
    {
    public:
        Request() = default;
        /** Cancels. */
        ~Request();
        Request(Request&& other) noexcept;
        Request& operator=(Request&& other) noexcept;
        Request(const Request&) = delete;
        Request& operator=(const Request&) = delete;

        /** Gives up the wish: the callback will not run. */
        void cancel();
        /** Whether the decode is still under way for this request. */
        bool isPending() const;
        /** The file asked for (empty for no request). */
        const std::string& getPath() const noexcept { return path; }

    private:
        friend class DecodedSoundStore;
        std::weak_ptr<DecodedSoundStore*> store;
        std::string path;
        std::uint64_t id = 0;
    };

    /** The store every editor window of the process shares; it lives while someone holds it. */
    static std::shared_ptr<DecodedSoundStore> shared();

    /** An empty store decoding with AudioDecoderAdapter. */
    DecodedSoundStore();
    /** An empty store with its own decoder and budgets (tests and benchmarks). */
    DecodedSoundStore(DecoderFactory makeDecoder, std::size_t sampleBudget, std::size_t outlineBudget,
                      std::int64_t syncDecodeBytes);
    /** Drops queued decodes and waits for a running one to finish; no callback runs afterwards. */
    ~DecodedSoundStore();

    DecodedSoundStore(const DecodedSoundStore&) = delete;
    DecodedSoundStore& operator=(const DecodedSoundStore&) = delete;

    /** The decoded file at path when held and unchanged on disk, else null. */
    std::shared_ptr<const DecodedSound> find(const std::string& path);

    /** The outline of the file at path when held (with or without its samples), else null. */
    std::shared_ptr<const core::AudioClip> findOutline(const std::string& path);

    /** The decoded file: held, or a short one decoded now. Otherwise null, and request then
        stands for a background decode (joined to one already under way for that file), whose
        end onDecoded reports; a file that cannot be decoded leaves request not pending. */
    std::shared_ptr<const DecodedSound> acquire(const std::string& path, Request& request,
                                                std::function<void()> onDecoded);

    /** The decoded file, held or decoded now on the calling (message) thread whatever its size;
        null when it cannot be decoded. */
    std::shared_ptr<const DecodedSound> decodeNow(const std::string& path);

    /** Decodes started so far (on either thread; a held file does not count). */
    std::int64_t getDecodeCount() const noexcept { return decodeCount; }
    /** Decodes waiting for or running on the background thread. */
    std::size_t getPendingCount() const noexcept { return pending.size(); }
    /** Number of files whose outline is held. */
    std::size_t getEntryCount() const noexcept { return entries.size(); }
    /** Bytes of decoded samples held (outlines not counted). */
    std::size_t getSampleBytes() const noexcept { return sampleBytes; }

    /** Forgets every held file (decodes under way go on and are kept when they end). */
    void clear();

    /** What tells one state of a file from another. */
    struct FileStamp
    {
        std::int64_t sizeBytes = 0;
        std::int64_t modifiedMs = 0;
        std::uint64_t identity = 0;
        friend bool operator==(const FileStamp&, const FileStamp&) = default;
    };

    /** Decodes path with decoder and builds the peaks and the outline; null when it cannot be
        decoded. Any thread; touches no store. */
    static std::shared_ptr<const DecodedSound> decodeFile(core::IAudioDecoder& decoder, const std::string& path);

private:
    class DecodeJob;

    struct Entry
    {
        std::string path;
        FileStamp stamp;
        std::shared_ptr<const DecodedSound> sound; // null once dropped over the sample budget
        std::shared_ptr<const core::AudioClip> outline;
    };

    struct Pending
    {
        FileStamp stamp;
        // Raised when nobody waits any more, so that a job that has not started skips the decode.
        std::shared_ptr<std::atomic<bool>> unwanted;
        std::map<std::uint64_t, std::function<void()>> waiters;
    };

    Entry* findEntry(const std::string& path, const FileStamp& stamp);
    void keep(const std::string& path, const FileStamp& stamp, std::shared_ptr<const DecodedSound> sound);
    void dropOverBudget();
    void startDecode(const std::string& path, const FileStamp& stamp);
    void decodeEnded(const std::string& path, const FileStamp& stamp, std::shared_ptr<const DecodedSound> sound,
                     bool skipped);
    void dropWaiter(const std::string& path, std::uint64_t id);
    bool isWaiting(const std::string& path, std::uint64_t id) const;

    DecoderFactory makeDecoder;
    std::size_t sampleBudget;
    std::size_t outlineBudget;
    std::int64_t syncDecodeBytes;
    std::list<Entry> entries; // most recently used first
    std::size_t sampleBytes = 0;
    std::map<std::string, Pending> pending;
    std::uint64_t nextRequestId = 1;
    std::int64_t decodeCount = 0;
    // The callbacks of the decode being handed out, so that a request cancelled meanwhile is skipped.
    std::map<std::uint64_t, std::function<void()>>* delivering = nullptr;
    // Handed to jobs and requests as a weak pointer: whoever finds it expired knows the store is gone.
    std::shared_ptr<DecodedSoundStore*> self;
    juce::ThreadPool pool{1};
};
} // namespace qv::orvela
