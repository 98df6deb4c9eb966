/*
 * Numbers texts as they are made and skips a write numbered below the last successful one for its
 * room.
 */
#include "platform/RoomFileWriteOrder.h"

#include <atomic>
#include <map>
#include <mutex>

namespace qv::orvela
{
namespace
{

std::atomic<std::uint64_t> lastTicket{0};

struct WrittenTickets
{
    std::mutex mutex;
    std::map<std::string, std::uint64_t> byRoom;
};

WrittenTickets& writtenTickets()
{
    static WrittenTickets tickets;
    return tickets;
}

} // namespace

std::uint64_t RoomFileWriteOrder::takeTicket()
{
    return lastTicket.fetch_add(1, std::memory_order_relaxed) + 1;
}

bool RoomFileWriteOrder::writeInOrder(const std::string& roomId, std::uint64_t ticket,
                                      const std::function<bool()>& write)
{
    WrittenTickets& written = writtenTickets();
    // Held while write runs, so write must not call writeInOrder itself: the mutex is not
    // recursive.
    const std::lock_guard<std::mutex> lock(written.mutex);
    std::uint64_t& newest = written.byRoom[roomId];
    if (ticket < newest)
        return true;
    if (!write())
        return false;
    // Reached only on success: if ticket 5 fails, ticket 4 may still be written.
    newest = ticket;
    return true;
}

} // namespace qv::orvela
