#pragma once

#include "editor/panels/trim/DecodedSoundStore.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace qv::orvela
{
/** The trim editor's decoded sound: the whole of one file, one vector of floats per channel at the
    file's own rate, with a peak summary per channel, as the shared DecodedSoundStore decodes it.
    The zoomed waveform and the navigator both read from it, so a sound is decoded once per path
    however often the view scrolls or zooms, and a file the inspector has decoded already is not
    decoded again. readOverview gives a wide range as a fixed number of peaks taken from the
    summary, so a view of a long sound never copies or rescans millions of samples.
    prepare never blocks: a long file is decoded in the background and the listeners hear when it
    has arrived; load decodes at once. Message thread only. */
class SoundfileCache
{
public:
    /** What prepare found. */
    enum class Availability
    {
        held,      ///< the file is held: read it now
        loading,   ///< it is being decoded; the listeners hear when that ends
        unreadable ///< it cannot be decoded
    };

    /** Hears a background decode end. */
    class LoadListener
    {
    public:
        virtual ~LoadListener() = default;
        /** The decode of path ended: held now when it worked; cancelled when cancelLoading gave
            it up (the file may be asked for again later). */
        virtual void loadEnded(const std::string& path, bool cancelled) = 0;
    };

    /** Values per channel the trim editor's views are given for a wide range: enough for the
        peaks of views up to 4000 px wide, few enough to cost a millisecond or two. */
    static constexpr std::size_t viewPoints = 8192;

    /** Frames first..last (last excluded) of a file of some length. */
    struct FrameRange
    {
        std::int64_t first = 0;
        std::int64_t last = 0;
    };

    /** An empty cache over the store (the process's shared one by default), which it keeps alive. */
    explicit SoundfileCache(std::shared_ptr<DecodedSoundStore> store = DecodedSoundStore::shared());

    SoundfileCache(const SoundfileCache&) = delete;
    SoundfileCache& operator=(const SoundfileCache&) = delete;

    /** Holds the file at path: true at once when it already does; otherwise empties itself and
        decodes the file now, whole. A file that does not decode as a mono or stereo sound of at
        least one frame, or cannot be held in memory, leaves the cache empty: false. */
    bool load(const std::string& path);

    /** Holds the file at path when the store has it or it is short (held); otherwise empties
        itself and has it decoded in the background, giving up any other file still being
        decoded (loading); unreadable for a file that failed before. Never blocks on a long file. */
    Availability prepare(const std::string& path);

    /** Gives up a background decode; the listeners hear loadEnded(path, true). */
    void cancelLoading();

    /** Whether a background decode is under way. */
    bool isLoading() const { return request.isPending(); }

    /** Forgets the file: empty path, no channels; a decode under way goes on. */
    void clear();

    /** Adds a listener (null and one present already are ignored). */
    void addListener(LoadListener* listener);
    /** Removes a listener. */
    void removeListener(LoadListener* listener);

    /** Every channel's samples from start to end (fractions of the file, either order), as
        frameRangeOf picks them; no channel when the file cannot be loaded. */
    std::vector<std::vector<float>> readRange(const std::string& path, float start, float end);

    /** The same range as readRange in at most maxPoints values per channel: the samples themselves
        when the range holds no more frames than that, otherwise, for each of maxPoints equal shares
        of the range, the largest magnitude in it. No channel when the file cannot be loaded. */
    std::vector<std::vector<float>> readOverview(const std::string& path, float start, float end,
                                                 std::size_t maxPoints);

    /** The store the cache decodes through. */
    const std::shared_ptr<DecodedSoundStore>& getStore() const noexcept { return store; }

    /** The path of the file held; empty when none. */
    const std::string& getPath() const noexcept { return path; }

    /** Number of channels held (0 when empty). */
    std::size_t getNumChannels() const noexcept { return sound != nullptr ? sound->clip->getNumChannels() : 0; }

    /** Number of frames held (0 when empty). */
    std::int64_t getNumFrames() const noexcept;

    /** The frames that the fractions start and end pick in a file of frames frames: lo and hi are
        the smaller and larger fraction, each clamped to 0..1 (a NaN counts as 0); first = n x lo
        and last = n x hi rounded down, in 64-bit arithmetic so that long files are exact; a range
        narrower than a frame gets one frame, unless it lies at the very end. Always
        0 <= first <= last <= frames. */
    static FrameRange frameRangeOf(std::int64_t frames, float start, float end) noexcept;

private:
    std::vector<std::vector<float>> computeOverview(FrameRange range, std::int64_t points) const;

    void adopt(const std::string& newPath, std::shared_ptr<const DecodedSound> decoded);
    void arrived(const std::string& decodedPath);
    void forget();

    std::shared_ptr<DecodedSoundStore> store;
    std::string path;
    std::shared_ptr<const DecodedSound> sound;
    DecodedSoundStore::Request request;
    std::string failedPath; // what prepare found unreadable, so that it is not decoded over and over
    std::vector<LoadListener*> listeners;
    // The last overview made, kept because the navigator and the waveform ask for the same one
    // whenever the whole sound is shown.
    FrameRange overviewRange;
    std::int64_t overviewPoints = 0;
    std::vector<std::vector<float>> overview;
};
} // namespace qv::orvela
