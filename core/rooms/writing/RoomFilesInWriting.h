#pragma once

#include <map>
#include <mutex>
#include <set>
#include <string>
#include <utility>

namespace qv::orvela::core
{

/** The files of rooms that a background job of this process is writing right now (an import's new
    sound and dry file), which no room.json names yet. Opening a room cleans up the files that
    room.json does not name; a file listed here, and the hidden temporary file its write goes
    through, is no leftover of a crash and must stay. A job lists a name before its first byte is
    written and takes it off only once room.json names the file or it is deleted; after a kill
    nothing lists anything, so what a cut-short job wrote goes at the next clean-up. Shared by the
    room loaders and the import queue of one process (forThisProcess). Any thread. */
class RoomFilesInWriting
{
public:
    /** Lists name (a file of the room's "samples" or "dry" folder) as being written into roomId.
        A name listed twice stays listed until it is taken off twice. */
    void add(const std::string& roomId, const std::string& name);
    /** Takes one listing of name in roomId off; nothing when it is not listed. */
    void remove(const std::string& roomId, const std::string& name);
    /** The names being written into roomId now. */
    std::set<std::string> namesIn(const std::string& roomId) const;

    /** The one list every room loader and import queue of this process shares: a file an import
        writes must be safe from a room opened anywhere in the process. */
    static RoomFilesInWriting& forThisProcess();

private:
    mutable std::mutex lock;
    std::map<std::pair<std::string, std::string>, int> listed;
};

} // namespace qv::orvela::core
