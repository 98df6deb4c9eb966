/*
 * Keeps a locked, counted table of room and file name pairs that jobs are still writing. Adding
 * and removing adjust a pair's count, and a reader gets its own copy of the names.
 */
#include "core/rooms/writing/RoomFilesInWriting.h"

namespace qv::orvela::core
{

void RoomFilesInWriting::add(const std::string& roomId, const std::string& name)
{
    const std::lock_guard<std::mutex> guard(lock);
    ++listed[{roomId, name}];
}

void RoomFilesInWriting::remove(const std::string& roomId, const std::string& name)
{
    const std::lock_guard<std::mutex> guard(lock);
    const auto found = listed.find({roomId, name});
    // An unlisted pair falls through untouched; the last removal erases the entry, so presence
    // alone means listed.
    if (found != listed.end() && --found->second <= 0)
        listed.erase(found);
}

std::set<std::string> RoomFilesInWriting::namesIn(const std::string& roomId) const
{
    const std::lock_guard<std::mutex> guard(lock);
    std::set<std::string> names;
    // Pairs sort by room first and the empty string sorts before every name, so this starts at the
    // room's first entry.
    for (auto entry = listed.lower_bound({roomId, std::string()});
         entry != listed.end() && entry->first.first == roomId; ++entry)
        names.insert(entry->first.second);
    return names;
}

RoomFilesInWriting& RoomFilesInWriting::forThisProcess()
{
    // Never destroyed: a queue that ends during the process's exit still takes its files off.
    static auto* const files = new RoomFilesInWriting();
    return *files;
}

} // namespace qv::orvela::core
