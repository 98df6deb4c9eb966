/*
 * Callers put room snapshots into a map, and one thread takes them out, converts them to JSON and
 * writes them with the lock released. One mutex guards the map, the flags and the outcomes, and
 * one condition variable signals both new work and finished writes.
 */
#include "platform/BackgroundRoomFileWriter.h"

#include "core/json/JsonConverter.h"
#include "platform/AppDataDirectoryAdapter.h"
#include "platform/JsonSerializerAdapter.h"
#include "platform/RoomFileWriteOrder.h"

#include <juce_core/juce_core.h>

#include <memory>
#include <utility>

namespace qv::orvela
{

BackgroundRoomFileWriter::BackgroundRoomFileWriter() : BackgroundRoomFileWriter(AtomicFileWriter::FaultHook{}) {}

// The thread is the last member declared, so everything run uses is initialised before it starts.
BackgroundRoomFileWriter::BackgroundRoomFileWriter(AtomicFileWriter::FaultHook faults)
    : faultHook(std::move(faults)),
      thread([this] { run(); })
{
}

BackgroundRoomFileWriter::~BackgroundRoomFileWriter()
{
    {
        // Set under the lock, or the thread could miss the wake-up between testing its condition
        // and sleeping, and join would hang.
        const std::lock_guard<std::mutex> lock(mutex);
        stopping = true;
    }
    changed.notify_all();
    thread.join();
}

void BackgroundRoomFileWriter::write(const std::string& roomId, core::RoomData room)
{
    {
        const std::lock_guard<std::mutex> lock(mutex);
        // A second snapshot handed in before the thread takes the first replaces it, ticket
        // included, so only the second is written.
        waiting[roomId] = Waiting{RoomFileWriteOrder::takeTicket(), std::move(room)};
    }
    changed.notify_all();
}

void BackgroundRoomFileWriter::flush()
{
    std::unique_lock<std::mutex> lock(mutex);
    // An empty map is not enough, since run removes an entry before writing it.
    changed.wait(lock, [this] { return waiting.empty() && !writing; });
}

core::IRoomFileWriter::Outcome BackgroundRoomFileWriter::getOutcome(const std::string& roomId)
{
    const std::lock_guard<std::mutex> lock(mutex);
    if (waiting.count(roomId) != 0 || (writing && writingRoomId == roomId))
        return Outcome::Pending;
    const auto found = failed.find(roomId);
    return found != failed.end() && found->second ? Outcome::Failed : Outcome::Written;
}

void BackgroundRoomFileWriter::run()
{
    AppDataDirectoryAdapter directory(faultHook);
    core::JsonConverter converter(std::make_unique<JsonSerializerAdapter>());
    std::unique_lock<std::mutex> lock(mutex);
    for (;;)
    {
        changed.wait(lock, [this] { return stopping || !waiting.empty(); });
        if (waiting.empty())
            return; // stopping, and everything is written
        auto next = waiting.begin();
        const std::string roomId = next->first;
        // Taken out before unlocking, so a snapshot arriving during the write gets an entry of its
        // own and is written next time round.
        const Waiting room = std::move(next->second);
        waiting.erase(next);
        writing = true;
        writingRoomId = roomId;
        lock.unlock();
        const bool written = directory.writeRoomFile(roomId, converter.toJson(room.room), room.ticket);
        lock.lock();
        // Told once a failing spell, not at every retry.
        if (!written && !failed[roomId])
            juce::Logger::writeToLog("Orvela: could not save room.json of room " + juce::String(roomId) +
                                     "; it is tried again until it succeeds.");
        failed[roomId] = !written;
        writing = false;
        changed.notify_all();
    }
}

} // namespace qv::orvela
