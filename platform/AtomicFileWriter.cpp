#include "platform/AtomicFileWriter.h"

#include "platform/DurableFileSteps.h"
#include "platform/RegularFileInput.h"
#include "platform/RoomFolderBounds.h"

#if defined(__linux__)
#include <fcntl.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <system_error>
#include <thread>
#include <vector>

namespace qv::orvela
{

namespace
{

constexpr int kWriteBufferBytes = 16384;
// Bytes copied at once: large enough to cost nothing per block, small enough that a stop is
// seen within a few milliseconds.
constexpr int kCopyBlockBytes = 1 << 20;
constexpr int kReplaceAttempts = 5;
constexpr int kReplaceRetryMs = 100;

std::filesystem::path toPath(const juce::File& file)
{
    return std::filesystem::u8path(file.getFullPathName().toStdString());
}

bool isSpecialType(std::filesystem::file_type type)
{
    using Type = std::filesystem::file_type;
    return type == Type::directory || type == Type::fifo || type == Type::socket || type == Type::block ||
           type == Type::character;
}

// A folder, named pipe, socket or device in the target's place, or a link to one, is the user's,
// not a file of ours to replace: renaming over it would make it vanish.
bool isSpecialEntry(const juce::File& target)
{
    const auto path = toPath(target);
    std::error_code error;
    return isSpecialType(RoomFolderBounds::entryType(path)) ||
           isSpecialType(std::filesystem::status(path, error).type());
}

// Starts the disk writing of a large file while it is still being produced, so that the flush
// at its end (which waits until every byte is on the disk) finds most of it written already; a
// sound written as it is converted then costs little more than the conversion. Only a request:
// it changes nothing that reaches the file, and where the system has no such call it does nothing.
class EarlyWriteback
{
public:
    explicit EarlyWriteback(const juce::File& file)
    {
#if defined(__linux__)
        descriptor = ::open(file.getFullPathName().toRawUTF8(), O_RDONLY | O_CLOEXEC);
#else
        juce::ignoreUnused(file);
#endif
    }

    ~EarlyWriteback()
    {
#if defined(__linux__)
        if (descriptor >= 0)
            ::close(descriptor);
#endif
    }

    EarlyWriteback(const EarlyWriteback&) = delete;
    EarlyWriteback& operator=(const EarlyWriteback&) = delete;

    /** Told how far the file has been written; starts writing back each further stretch. */
    void written(juce::int64 end)
    {
#if defined(__linux__)
        constexpr juce::int64 kStretchBytes = 4 << 20;
        if (descriptor < 0 || end - started < kStretchBytes)
            return;
        ::sync_file_range(descriptor, started, end - started, SYNC_FILE_RANGE_WRITE);
        started = end;
#else
        juce::ignoreUnused(end);
#endif
    }

private:
    int descriptor = -1;
    juce::int64 started = 0;
};

// Copies the whole of in to out block by block; false when a read or write fails or the copy
// is cancelled. (The stream's own copy goes on reading to the end after a write has failed.)
bool copyStream(juce::InputStream& in, juce::OutputStream& out, const core::ICancellation& cancelled)
{
    std::vector<char> block(kCopyBlockBytes);
    juce::int64 left = in.getTotalLength();
    while (left > 0)
    {
        if (cancelled.isCancelled())
            return false;
        const int read = in.read(block.data(), static_cast<int>(std::min<juce::int64>(left, kCopyBlockBytes)));
        if (read <= 0 || !out.write(block.data(), static_cast<size_t>(read)))
            return false;
        left -= read;
    }
    return true;
}

// Forwards to the real file stream but reports failure once the fault hook has fired, after
// letting half of the failing block through, as a disk that fills up part-way would, and refuses
// every write once the write is cancelled.
class CheckedStream : public juce::OutputStream
{
public:
    CheckedStream(juce::FileOutputStream& target, bool failWrites, EarlyWriteback& writeback,
                  const core::ICancellation& cancellation)
        : out(target),
          failing(failWrites),
          early(writeback),
          cancelled(cancellation)
    {
    }

    void flush() override { out.flush(); }
    bool setPosition(juce::int64 position) override { return out.setPosition(position); }
    juce::int64 getPosition() override { return out.getPosition(); }

    bool write(const void* data, size_t numBytes) override
    {
        if (cancelled.isCancelled())
        {
            failed = true;
            return false;
        }
        if (failing)
        {
            out.write(data, numBytes / 2);
            failed = true;
            return false;
        }
        if (!out.write(data, numBytes))
            failed = true;
        furthest = std::max(furthest, out.getPosition());
        early.written(furthest);
        return !failed;
    }

    bool hasFailed() const { return failed || out.getStatus().failed(); }

    /** The end of the furthest byte handed to the file, wherever the producer seeked meanwhile. */
    juce::int64 getFurthestPosition() const { return furthest; }

private:
    juce::FileOutputStream& out;
    bool failing;
    EarlyWriteback& early;
    const core::ICancellation& cancelled;
    bool failed = false;
    juce::int64 furthest = 0;
};

} // namespace

AtomicFileWriter::AtomicFileWriter(FaultHook faultHook) : faults(std::move(faultHook)) {}

bool AtomicFileWriter::fails(Step step) const
{
    return faults && faults(step);
}

bool AtomicFileWriter::write(const juce::File& target, const Producer& produce,
                             const core::ICancellation& cancelled) const
{
    return writeThenReplace(target, produce, true, cancelled);
}

bool AtomicFileWriter::writeText(const juce::File& target, const std::string& text) const
{
    return write(target, [&text](juce::OutputStream& out) { return out.write(text.data(), text.size()); });
}

bool AtomicFileWriter::copyWithoutOverwriting(const juce::File& source, const juce::File& target,
                                              const core::ICancellation& cancelled) const
{
    // Only a quick way out: what decides is the move into place, which refuses to replace.
    if (!source.existsAsFile() || !RoomFolderBounds::isMissing(target))
        return false;
    // A named pipe or device chosen as the source would never end, or never start.
    const auto in = RegularFileInput::open(source);
    if (in == nullptr)
        return false;
    return writeThenReplace(
        target, [&in, &cancelled](juce::OutputStream& out) { return copyStream(*in, out, cancelled); }, false,
        cancelled);
}

bool AtomicFileWriter::shareWithoutOverwriting(const juce::File& source, const juce::File& target) const
{
    // As for a copy, a second name is made only in a room's own folders.
    if (!RoomFolderBounds::isMissing(target) || !RoomFolderBounds::mayChangeFilesIn(target.getParentDirectory()))
        return false;
    if (!fails(Step::Link))
    {
        switch (linkInFolder(source, target))
        {
        case LinkOutcome::Linked:
            return true;
        case LinkOutcome::TargetExists:
            return false;
        case LinkOutcome::NotLinked:
            break;
        }
    }
    return copyWithoutOverwriting(source, target);
}

bool AtomicFileWriter::writeThenReplace(const juce::File& target, const Producer& produce, bool overwrite,
                                        const core::ICancellation& cancelled) const
{
    if (!target.getParentDirectory().isDirectory() || isSpecialEntry(target))
        return false;
    // Below the rooms root a file is made only in a room's own folders: a link there leads to a
    // folder of someone else's.
    if (!RoomFolderBounds::mayChangeFilesIn(target.getParentDirectory()))
        return false;
    // The temporary file object deletes the temporary file when this function returns, whatever
    // happened; after a successful rename there is nothing left to delete.
    juce::TemporaryFile temporary(target, juce::TemporaryFile::useHiddenFile);
    {
        juce::FileOutputStream stream(temporary.getFile(), kWriteBufferBytes);
        if (fails(Step::Open) || !stream.openedOk())
            return false;
        EarlyWriteback writeback(temporary.getFile());
        CheckedStream checked(stream, fails(Step::Write), writeback, cancelled);
        const bool produced = produce(checked);
        // A stopped write goes with its temporary file: syncing it first would only keep the
        // caller waiting for the disk.
        if (cancelled.isCancelled())
            return false;
        stream.flush(); // also syncs the file to the disk
        if (!produced || checked.hasFailed() || fails(Step::Flush) || stream.getStatus().failed())
            return false;
        // The stream's flush does not report a short write (a full disk, a file-size limit), so
        // compare what reached the file with what was written before it may replace the target.
        if (temporary.getFile().getSize() < checked.getFurthestPosition())
            return false;
    }
    return replace(temporary.getFile(), target, overwrite);
}

bool AtomicFileWriter::replace(const juce::File& temporary, const juce::File& target, bool overwrite) const
{
    if (!temporary.existsAsFile())
        return false;
    for (int attempt = 0; attempt < kReplaceAttempts; ++attempt)
    {
        if (attempt > 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(kReplaceRetryMs));
        if (fails(Step::Replace))
            continue;
        if (!overwrite)
        {
            // Checking that the target is absent and then renaming would replace a file that
            // appears in between: the move itself refuses.
            const MoveOutcome moved = renameWithoutReplacing(temporary, target);
            if (moved == MoveOutcome::Failed)
                continue;
            if (moved == MoveOutcome::TargetExists)
                return false;
            // From here the temporary file is gone and the copy is in place: a failed sync
            // leaves it there, and trying the move again could only fail on the missing file.
            syncTargetFolder(target);
            return true;
        }
        // A pipe, socket, folder or device may have been made at the target while the temporary
        // file was written, after the first look: it is the user's as much as one that was there
        // before, and the rename would make it vanish.
        if (isSpecialEntry(target))
            return false;
        // A rename within one folder swaps the file in a single step: a reader sees either the
        // old or the new content, never a mixture. The rename is on the disk only once the folder
        // is synced; until then a power cut may bring back the old file.
        std::error_code error;
        std::filesystem::rename(toPath(temporary), toPath(target), error);
        if (!error)
            return syncTargetFolder(target);
    }
    return false;
}

bool AtomicFileWriter::syncTargetFolder(const juce::File& target) const
{
    return !fails(Step::SyncFolder) && syncFolder(target.getParentDirectory());
}

} // namespace qv::orvela
