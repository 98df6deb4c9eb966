#include "platform/AtomicFileWriter.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <system_error>
#include <thread>

namespace qv::orvela
{

namespace
{

constexpr int kWriteBufferBytes = 16384;
constexpr int kReplaceAttempts = 5;
constexpr int kReplaceRetryMs = 100;

std::filesystem::path toPath(const juce::File& file)
{
    return std::filesystem::u8path(file.getFullPathName().toStdString());
}

// Forwards to the real file stream but reports failure once the fault hook has fired, after
// letting half of the failing block through, as a disk that fills up part-way would.
class CheckedStream : public juce::OutputStream
{
public:
    CheckedStream(juce::FileOutputStream& target, bool failWrites) : out(target), failing(failWrites) {}

    void flush() override { out.flush(); }
    bool setPosition(juce::int64 position) override { return out.setPosition(position); }
    juce::int64 getPosition() override { return out.getPosition(); }

    bool write(const void* data, size_t numBytes) override
    {
        if (failing)
        {
            out.write(data, numBytes / 2);
            failed = true;
            return false;
        }
        if (!out.write(data, numBytes))
            failed = true;
        furthest = std::max(furthest, out.getPosition());
        return !failed;
    }

    bool hasFailed() const { return failed || out.getStatus().failed(); }

    /** The end of the furthest byte handed to the file, wherever the producer seeked meanwhile. */
    juce::int64 getFurthestPosition() const { return furthest; }

private:
    juce::FileOutputStream& out;
    bool failing;
    bool failed = false;
    juce::int64 furthest = 0;
};

} // namespace

AtomicFileWriter::AtomicFileWriter(FaultHook faultHook) : faults(std::move(faultHook)) {}

bool AtomicFileWriter::fails(Step step) const
{
    return faults && faults(step);
}

bool AtomicFileWriter::write(const juce::File& target, const Producer& produce) const
{
    return writeThenReplace(target, produce, true);
}

bool AtomicFileWriter::writeText(const juce::File& target, const std::string& text) const
{
    return write(target, [&text](juce::OutputStream& out) { return out.write(text.data(), text.size()); });
}

bool AtomicFileWriter::copyWithoutOverwriting(const juce::File& source, const juce::File& target) const
{
    if (!source.existsAsFile() || target.exists())
        return false;
    juce::FileInputStream in(source);
    if (!in.openedOk())
        return false;
    return writeThenReplace(
        target, [&in](juce::OutputStream& out) { return out.writeFromInputStream(in, -1) == in.getTotalLength(); },
        false);
}

bool AtomicFileWriter::writeThenReplace(const juce::File& target, const Producer& produce, bool overwrite) const
{
    if (!target.getParentDirectory().isDirectory() || target.isDirectory())
        return false;
    // The temporary file object deletes the temporary file when this function returns, whatever
    // happened; after a successful rename there is nothing left to delete.
    juce::TemporaryFile temporary(target, juce::TemporaryFile::useHiddenFile);
    {
        juce::FileOutputStream stream(temporary.getFile(), kWriteBufferBytes);
        if (fails(Step::Open) || !stream.openedOk())
            return false;
        CheckedStream checked(stream, fails(Step::Write));
        const bool produced = produce(checked);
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
        if (!overwrite && target.exists())
            return false;
        if (fails(Step::Replace))
            continue;
        // A rename within one folder swaps the file in a single step: a reader sees either the
        // old or the new content, never a mixture.
        std::error_code error;
        std::filesystem::rename(toPath(temporary), toPath(target), error);
        if (!error)
            return true;
    }
    return false;
}

} // namespace qv::orvela
