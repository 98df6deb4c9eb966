#pragma once

#include "core/ports/ICancellation.h"

#include <juce_core/juce_core.h>

#include <functional>

namespace qv::orvela
{

/** Replaces a file in one step so that nothing a user made is lost by a failed or interrupted
    write, nor by a power cut: the new content goes to a hidden temporary file in the target's
    folder, is synced to the disk, checked, renamed over the target, and the folder is synced so
    that the rename is on the disk too before the call returns. On a failure before the rename
    the previous target stays as it was and the temporary file is removed; a folder that cannot
    be synced after it fails the call with the new file in place. Below the rooms root it writes
    only into a room's own folders (RoomFolderBounds). Stateless apart from the optional fault
    hook, which tests use to fail each step on purpose. A write given a cancellation fails its
    writes once that says stop, so that a long one ends within a block, and then it neither
    flushes nor renames: it ends as a failed write does. Any thread, one call at a time per
    target. */
class AtomicFileWriter
{
public:
    /** The steps a write goes through, in order. */
    enum class Step
    {
        /** Creating and opening the temporary file. */
        Open,
        /** Writing the content (a forced failure stops after part of it is written). */
        Write,
        /** Flushing the content to the disk. */
        Flush,
        /** Renaming the temporary file over the target (each attempt asks again). */
        Replace,
        /** Syncing the target's folder after the rename. */
        SyncFolder,
        /** Giving the target a second name of the source (shareWithoutOverwriting), which is
            tried before a copy; a failure leaves the copy. */
        Link
    };

    /** Returns true to make the given step fail. */
    using FaultHook = std::function<bool(Step)>;

    /** Writes content produced by a callback into a stream; it returns false on failure. */
    using Producer = std::function<bool(juce::OutputStream&)>;

    /** A writer whose steps fail only when the file system fails them. */
    AtomicFileWriter() = default;

    /** A writer that also fails every step for which faults returns true. */
    explicit AtomicFileWriter(FaultHook faults);

    /** Replaces target with what produce writes; true when the target now holds all of it. The
        target's folder must exist; it is not created. A folder, named pipe, socket or device at
        the target (or a link to one), there before the write or made while it runs, is left as
        it is, and the write fails. */
    bool write(const juce::File& target, const Producer& produce,
               const core::ICancellation& cancelled = core::neverCancelled()) const;

    /** Replaces target with the bytes of text. */
    bool writeText(const juce::File& target, const std::string& text) const;

    /** Copies source to target through a temporary file. An existing target is never
        overwritten, also one that appears while the copy is made: the result is false and the
        target stays as it was. True once the copy lies at the target, also when the folder
        could not be synced after the move: the copy is in place then, whole and synced, and a
        false would have the caller copy again to a name that now refuses it. */
    bool copyWithoutOverwriting(const juce::File& source, const juce::File& target,
                                const core::ICancellation& cancelled = core::neverCancelled()) const;

    /** Puts source's content at target as copyWithoutOverwriting does, but as a second name of
        the same file (a hard link) where both lie in one folder, source is a regular file there
        itself (no link) and the file system allows it: that takes no time and no space whatever
        the file's size, and a power cut keeps it as it keeps a copy. Otherwise a copy. Only for
        files that are never written in place: every write of this class makes a new file and
        renames it over the target, which leaves the file's other names as they were. */
    bool shareWithoutOverwriting(const juce::File& source, const juce::File& target) const;

private:
    bool fails(Step step) const;
    bool writeThenReplace(const juce::File& target, const Producer& produce, bool overwrite,
                          const core::ICancellation& cancelled) const;
    bool replace(const juce::File& temporary, const juce::File& target, bool overwrite) const;
    bool syncTargetFolder(const juce::File& target) const;

    FaultHook faults;
};

} // namespace qv::orvela
