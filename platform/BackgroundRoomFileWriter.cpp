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

BackgroundRoomFileWriter::BackgroundRoomFileWriter() : thread([this] { run(); }) {}

BackgroundRoomFileWriter::~BackgroundRoomFileWriter()
{
    {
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
        waiting[roomId] = Waiting{RoomFileWriteOrder::takeTicket(), std::move(room)};
    }
    changed.notify_all();
}

void BackgroundRoomFileWriter::flush()
{
    std::unique_lock<std::mutex> lock(mutex);
    changed.wait(lock, [this] { return waiting.empty() && !writing; });
}

void BackgroundRoomFileWriter::run()
{
    AppDataDirectoryAdapter directory;
    core::JsonConverter converter(std::make_unique<JsonSerializerAdapter>());
    std::unique_lock<std::mutex> lock(mutex);
    for (;;)
    {
        changed.wait(lock, [this] { return stopping || !waiting.empty(); });
        if (waiting.empty())
            return; // stopping, and everything is written
        auto next = waiting.begin();
        const std::string roomId = next->first;
        const Waiting room = std::move(next->second);
        waiting.erase(next);
        writing = true;
        lock.unlock();
        if (!directory.writeRoomFile(roomId, converter.toJson(room.room), room.ticket))
            juce::Logger::writeToLog("Orvela: could not save room.json of room " + juce::String(roomId) +
                                     "; the next change tries again.");
        lock.lock();
        writing = false;
        changed.notify_all();
    }
}

} // namespace qv::orvela
