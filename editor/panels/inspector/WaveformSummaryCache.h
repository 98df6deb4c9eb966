#pragma once

#include "core/model/AudioClip.h"

#include <cstddef>
#include <cstdint>
#include <list>
#include <memory>
#include <optional>
#include <string>

namespace juce
{
class File;
}

namespace qv::orvela
{
/** What the inspector's SOURCE waveform draws of a sound file, decoded once per file and kept.

    The inspector is rebuilt on every selection, and a sample file of ten minutes decoded whole on
    each of them froze the window. The waveform draws one peak bar every three pixels, so it never
    needs more than an outline: a sound of at most `summaryFrames` frames is kept sample for
    sample; a longer one is streamed through once and kept as `summaryFrames` frames per channel,
    frame j holding the sample of largest magnitude among the file's frames
    [j n / summaryFrames, (j + 1) n / summaryFrames) (NaN and infinities skipped). Drawn at any
    width below summaryFrames / 2 pixels, that outline gives the bars the whole file gives, to
    within one frame of the outline at each bar's edges.

    A file counts as the same while its path, size, modification time and file-system identity (a
    file replaced through a rename is another file) stay the same. Entries
    are dropped least recently used first once they hold more than the byte budget; the entry just
    asked for always stays. Files that cannot be read are not remembered. Message thread only.
    For the full samples of a file use an IAudioDecoder. */
class WaveformSummaryCache
{
public:
    /** Frames per channel of the outline of a long sound. */
    static constexpr std::size_t summaryFrames = 32768;

    /** Bytes of samples the shared cache keeps: the outlines of 128 long stereo sounds, one per key. */
    static constexpr std::size_t defaultByteBudget = 128 * 2 * summaryFrames * sizeof(float);

    /** The one cache of the process, which every inspector of every editor window uses. */
    static WaveformSummaryCache& shared();

    /** An empty cache that keeps at most `byteBudget` bytes of samples. */
    explicit WaveformSummaryCache(std::size_t byteBudget = defaultByteBudget);

    WaveformSummaryCache(const WaveformSummaryCache&) = delete;
    WaveformSummaryCache& operator=(const WaveformSummaryCache&) = delete;

    /** The outline of the file at `path` (UTF-8) as a clip at the outline's own rate (the file's
        rate times outline frames over file frames): from the cache when the file is unchanged,
        otherwise read now. Empty when the file cannot be read as a mono or stereo sound of 1 to
        2^31 - 1 frames, the rules the full decoder follows. */
    std::optional<core::AudioClip> getSummary(const std::string& path);

    /** How many files this cache has read so far (hits do not count). */
    std::int64_t getReadCount() const noexcept { return readCount; }

    /** Number of files held. */
    std::size_t getEntryCount() const noexcept { return entries.size(); }

    /** Bytes of samples held. */
    std::size_t getByteCount() const noexcept { return bytesHeld; }

    /** Forgets every file. */
    void clear();

private:
    /** What tells one state of a file from another. */
    struct FileStamp
    {
        std::int64_t sizeBytes = 0;
        std::int64_t modifiedMs = 0;
        std::uint64_t identity = 0;
        friend bool operator==(const FileStamp&, const FileStamp&) = default;
    };

    struct Entry
    {
        std::string path;
        FileStamp stamp;
        std::shared_ptr<const core::AudioClip> summary;
        std::size_t bytes = 0;
    };

    static FileStamp stampOf(const juce::File& file);
    void dropOverBudget();

    std::size_t byteBudget;
    std::list<Entry> entries; // most recently used first
    std::size_t bytesHeld = 0;
    std::int64_t readCount = 0;
};
} // namespace qv::orvela
