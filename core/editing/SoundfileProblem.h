#pragma once

namespace qv::orvela::core
{

/** Why a sound could not be brought into a room, or a room's sound could not be trimmed. Each
    calls for something else of the user (another file, the file's permissions, the room folder's
    permissions, free disk space), so each reaches the user as a notice of its own. */
enum class SoundfileProblem
{
    /** The file is no sound this program takes: not a mono or stereo WAV or AIFF file at 44.1, 48
        or 96 kHz, or not the sound its header says. */
    Unsupported,
    /** The file can't be opened for reading: it is gone, it is no regular file, or this user may
        not read it. For a trim, the room's own copy of the sound. */
    Unreadable,
    /** The room's folder, or its folder of sounds or of dry files, can't be written to (its
        permissions, or a disk mounted read-only). */
    RoomNotWritable,
    /** Writing into a room that can be written to failed: most often the disk is full. */
    NotWritten,
    /** The room the sound was going into was left before the import ended, and could no longer
        take it: its gesture has gone from it, or its file can't be read any more. */
    RoomLeft,
    /** The room the sound was going into is held by another window (or host) when the import
        ends: only that one may write the room's file, which it would save over the sound. */
    RoomInUse,
    /** The gesture the sound was going into is no longer as this instance last saw it (another
        key, name or sound): someone else changed it meanwhile, and the sound is not theirs to get. */
    GestureChanged,
};

} // namespace qv::orvela::core
