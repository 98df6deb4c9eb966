#pragma once

#include "core/ports/FirstStartRecord.h"
#include "core/ports/ICancellation.h"
#include "core/ports/RoomTreeFolder.h"

#include <optional>
#include <set>
#include <string>
#include <vector>

namespace qv::orvela::core
{

/** The per-user folder tree where every room lives: one folder per room, named by its
    identifier, holding room.json and the folders "samples", "dry" and "binauralized".
    Room identifiers must be canonical version-4 UUIDs and file names single plain names
    (see RoomPathNames.h); anything else is refused by every operation, so no outside input
    can reach a path outside the rooms folder. Deleting removes only regular files the caller
    names or that have the program's own name forms, never a symbolic link's target, a folder's
    content other than those, or a user's file. A room folder may come from anyone: a link in
    place of a room's folder or of one of its folders leads out of the room, so nothing is ever
    created, replaced or deleted behind it (files in a linked folder of a room may be read, and a
    linked room folder is not opened at all). Failures are results, never exceptions; text is
    UTF-8. Every file is replaced in one step, and is on the disk (its folder synced) when the
    call returns: a failed write leaves the previous file. */
class IAppDataDirectory
{
public:
    virtual ~IAppDataDirectory() = default;

    /** True when the root exists and is a folder. */
    virtual bool exists() = 0;
    /** Records on the disk, beside the root and before anything below it is made, that a first
        start is setting up the user's first room, which it has not named yet; true when the record
        is on the disk. */
    virtual bool beginFirstStart() = 0;
    /** Replaces the record of beginFirstStart with one that names roomId as the first room the
        first start set up; true when that record is on the disk. */
    virtual bool recordFirstRoom(const std::string& roomId) = 0;
    /** The record of beginFirstStart or recordFirstRoom as it is on the disk: there while a first
        start began and was ended before finishFirstStart, however far it got. Never waits on what
        lies under the record's name, and reads no more of it than a record can hold. */
    virtual FirstStartRecord readFirstStart() = 0;
    /** Removes the record once the first start is over (its demos written, or no first room to
        give them), so that no later start carries it on; true when no record is left. */
    virtual bool finishFirstStart() = 0;
    /** Creates the room's folder and any missing parents; true when it is a folder afterwards. */
    virtual bool createRoomFolder(const std::string& roomId) = 0;
    /** Deletes what belongs to the room: room.json and the copies kept beside it (of its name and
        of its earlier text), the cache-named files in "dry" and "binauralized", the sample-named
        files in "samples" (and temporary files left of any of these), then every folder this
        leaves empty; a link in place of the room or of one of its folders is removed as a link,
        never followed. Anything else stays, and keeps its folder. True when nothing of the room's
        own is left, also when it never existed. roomId may also be a room's deleting name
        (makeDeletingFolderName). The files go one by one: to delete a room whole or not at all,
        use deleteRoomFolderWhole (RoomFolderDeletion.h). */
    virtual bool deleteRoomFolder(const std::string& roomId) = 0;
    /** True when deleteRoomFolder could remove everything of the room's own now, as far as
        permissions tell: the room's folder and its own "samples", "dry" and "binauralized"
        folders (not links) can be written to, and searched. Also true when there is no folder, or
        a link in its place (which goes as a link). Whether the rooms folder lets the room's
        folder go is not asked. Changes nothing. */
    virtual bool canDeleteRoomFolder(const std::string& roomId) = 0;
    /** Moves a room folder to a new identifier, in one step, when the source is a folder and
        nothing exists under the new identifier; the rooms folder is synced. Either may also be a
        room's deleting name (makeDeletingFolderName). Moving a room's folder away from its
        identifier also drops every room.json text of that room made before the call and not yet
        written, so that none lands in a folder that comes under that name later. */
    virtual bool renameRoomFolder(const std::string& fromId, const std::string& toId) = 0;
    /** Names of the folders directly below the root, hidden ones included, unsorted; empty when
        there is no root. */
    virtual std::vector<std::string> listRoomFolders() = 0;
    /** True when the room's entry in the rooms folder is itself a symbolic link (whatever it
        points to): such a room is someone else's folder, and is neither opened nor changed. */
    virtual bool isLinkedRoomFolder(const std::string& roomId) = 0;
    /** Replaces fileName in an existing room folder with text, line feeds written as CR LF. */
    virtual bool writeTextFile(const std::string& roomId, const std::string& fileName, const std::string& text) = 0;
    /** True when fileName in the room folder is there but is no regular file (a folder, a named
        pipe, a socket, a device, or a link to one of these): such an entry is never read. */
    virtual bool isSpecialFile(const std::string& roomId, const std::string& fileName) = 0;
    /** The content of fileName in the room folder; empty when it is missing or a folder, and an
        empty text when it can't be opened or is no regular file (which is never opened in a way
        that waits, as a named pipe would make it, nor read). At
        most kMaxRoomFileBytes + 1 bytes are read: a longer file, which is no room file, comes
        back cut there, still longer than any room file. */
    virtual std::optional<std::string> readTextFile(const std::string& roomId, const std::string& fileName) = 0;
    /** Copies sourcePath to samples/name, creating the folder; false when a file of that name
        already exists (an import never overwrites), the folder is not the room's own (a link) or
        the copy fails. Asks cancelled between the blocks it copies: once it says stop, the call
        returns false soon after, with nothing left at samples/name. */
    virtual bool importSample(const std::string& roomId, const std::string& sourcePath, const std::string& name,
                              const ICancellation& cancelled) = 0;
    /** Deletes samples/name when it is a regular file (never a link or a folder) in the room's own
        folder; true when nothing is there afterwards, also when it never existed. */
    virtual bool deleteSample(const std::string& roomId, const std::string& name) = 0;
    /** True when samples/name in the room's folder is a regular file, or a link to one, that can
        be opened for reading. False when it is missing or no regular file (a folder, a named
        pipe, a socket or a device: a missing sound), and for a refused identifier or name.
        Creates nothing, reads nothing and never waits. */
    virtual bool hasReadableSample(const std::string& roomId, const std::string& name) = 0;
    /** Full path of samples/name, creating the folder where it and the room's folder are missing;
        empty for a refused identifier or name. */
    virtual std::string getSamplePath(const std::string& roomId, const std::string& name) = 0;
    /** Full path of dry/name, creating the folder as getSamplePath does; empty for a refused
        identifier or name. */
    virtual std::string getDryPath(const std::string& roomId, const std::string& name) = 0;
    /** Copies sourcePath to dry/name, creating the folder; false when the folder is not the room's
        own. A file of the same folder is not copied but given the second name (a hard link), which
        is made at once whatever its size; a file is copied only where the file system refuses.
        Nothing writes into a dry file or a render in place: new content always comes as a new
        file renamed over the name, which leaves the other names of the file as they were. A dry
        file's name is the hash of its content, so an existing file of that name is kept
        as it is and counts as success. */
    virtual bool importDry(const std::string& roomId, const std::string& sourcePath, const std::string& name) = 0;
    /** Deletes dry/name when the name has the cache form (isCacheFileName) and it is a regular
        file in the room's own folder; true when nothing is there afterwards, also when it never
        existed. */
    virtual bool deleteDry(const std::string& roomId, const std::string& name) = 0;
    /** Full path of binauralized/name, creating the folder as getSamplePath does; empty for a
        refused identifier or name. */
    virtual std::string getRenderPath(const std::string& roomId, const std::string& name) = 0;
    /** Copies sourcePath to binauralized/name, creating the folder, as importDry does (a file of
        the same folder gets a second name); false when the folder is not the room's own or the
        copy fails. A render's name is the hash of everything its content
        depends on, so an existing file of that name is kept as it is and counts as success. */
    virtual bool importRender(const std::string& roomId, const std::string& sourcePath, const std::string& name) = 0;
    /** Deletes binauralized/name when the name has the cache form (isCacheFileName) and it is
        a regular file in the room's own folder; true when nothing is there afterwards, also when
        it never existed. */
    virtual bool deleteRender(const std::string& roomId, const std::string& name) = 0;
    /** Names of the plain files in binauralized, hidden ones included; the folder is not
        created. */
    virtual std::vector<std::string> listRenders(const std::string& roomId) = 0;
    /** Names of the plain files in samples, hidden ones included; the folder is not created. */
    virtual std::vector<std::string> listSamples(const std::string& roomId) = 0;
    /** Names of the plain files in dry, hidden ones included; the folder is not created. */
    virtual std::vector<std::string> listDry(const std::string& roomId) = 0;
    /** Deletes the temporary files that a write cut short (the program killed midway) leaves in
        the room's folder and in its "samples", "dry" and "binauralized" folders: regular files
        of the writer's temporary form of the program's own names only, and none behind a link.
        The temporaries of the names in beingWritten (files of "samples" or "dry" that a write of
        this process is making now) stay. True when none of the others is left in the room's own
        folders. */
    virtual bool removeTemporaryFiles(const std::string& roomId, const std::set<std::string>& beingWritten) = 0;

    /** True when files can be made in the room's folder and in those of its "samples", "dry" and
        "binauralized" folders that exist, as this user and on this disk (a disk mounted read-only
        refuses). Asked after a write failed, or before one, to tell a room that can't be written
        from a full disk; creates and writes nothing, and never waits. False for a refused
        identifier and for a room folder that is missing. Any thread, beside any other call. This
        default answers true (a write that fails is then put down to the disk). */
    virtual bool canWriteRoom(const std::string& roomId)
    {
        static_cast<void>(roomId);
        return true;
    }
    /** True when this user can make and remove files in that folder of the room (for Rooms, in
        the rooms folder), on this disk: the folder's own permissions, or a disk mounted read-only.
        A folder of the room that is missing counts as writable, since it is made in the room's
        folder when needed (which is asked on its own); one in its place that is a link, or no
        folder, is not the room's and is never written. False for a refused identifier. Creates
        and writes nothing, never waits. Any thread. This default answers true. */
    virtual bool canWriteFolder(const std::string& roomId, RoomTreeFolder folder)
    {
        static_cast<void>(roomId);
        static_cast<void>(folder);
        return true;
    }
    /** False when nothing is at path (anywhere, not only in the rooms folder) or this user may not
        read what is there: a file that is gone or locked away, as against one that is no sound.
        Something there that is no regular file (a folder, a named pipe) counts as readable: it is
        no sound, and is never opened here. Any thread, beside any other call. This default answers
        true. */
    virtual bool canReadFile(const std::string& path)
    {
        static_cast<void>(path);
        return true;
    }
};

} // namespace qv::orvela::core
