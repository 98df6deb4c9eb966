#pragma once

#include <juce_core/juce_core.h>

namespace qv::orvela
{

// The file system steps that make a change survive a power cut, not only a crash of the program.
// A rename or a new folder reaches the disk only once the folder that holds its name is synced:
// until then a power cut can undo it, even after the file's own content was synced. Every new
// file the program names elsewhere (a sound, a dry file, then room.json naming them) goes through
// these steps in this order: its content synced, its rename, then its folder synced.

/** How a move that must not replace anything ended. */
enum class MoveOutcome
{
    /** The source now lies at the target, and is gone from its old place. */
    Moved,
    /** Something lies at the target already; it was left as it was, and so was the source. */
    TargetExists,
    /** The file system failed the move; the target was not replaced. */
    Failed
};

/** Syncs the names in folder (the files created, renamed or deleted in it) to the disk. True when
    they are on the disk, also where the file system cannot sync a folder (it then keeps its names
    by other means); false on an error of the disk. */
bool syncFolder(const juce::File& folder);

/** Moves from to to in one step unless an entry of any kind (a file, a folder, a link, even a
    dangling one) lies at to. Where the file system cannot refuse in one step, the move is a hard
    link at the target and an unlink of the source, which refuses just the same. Both must be in
    one folder, which the caller syncs afterwards (syncFolder): until then a power cut may undo
    the move. */
MoveOutcome renameWithoutReplacing(const juce::File& from, const juce::File& to);

/** The hard-link way of renameWithoutReplacing alone, for file systems that cannot rename
    without replacing; the folder is not synced. */
MoveOutcome linkThenUnlink(const juce::File& from, const juce::File& to);

/** How an attempt to give a file a second name ended. */
enum class LinkOutcome
{
    /** The target is a second name of the source's file, and its folder is synced. */
    Linked,
    /** Something lies at the target already; it was left as it was. */
    TargetExists,
    /** No second name was made: the source is no regular file of the target's folder (a link, a
        named pipe, a folder, or a file elsewhere), or the file system refuses (one without hard
        links, a file of another user's, too many names). A copy may still do. */
    NotLinked
};

/** Makes target a second name (a hard link) of source when both lie in one folder and source is
    a regular file there itself, never a link, and syncs the folder, so that a power cut keeps the
    name as it keeps a renamed file's. The target is never replaced. The file is shared: only for
    files that are never written in place, where every new content is a new file renamed over a
    name, which leaves the other name as it was. */
LinkOutcome linkInFolder(const juce::File& source, const juce::File& target);

/** Creates folder when it is missing, with any missing parents, each new level's name synced in
    the folder above it; true when folder is a folder afterwards. */
bool createFolderDurably(const juce::File& folder);

} // namespace qv::orvela
