#pragma once

#include "core/ports/IRoomFileWriter.h"
#include "platform/AtomicFileWriter.h"

#include <condition_variable>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <thread>

namespace qv::orvela
{

/** Writes room.json files on a thread of its own through the rooms folder adapter, so that
    neither making the text nor the disk flush of a write holds up the message thread. Each room
    keeps only its newest waiting snapshot; the order against the program's other room.json
    writes is kept by RoomFileWriteOrder. The outcome of each room's newest write is kept for the
    caller to ask; a failed write is logged once and left to the caller to hand in again. The
    destructor writes what waits before it returns. */
class BackgroundRoomFileWriter : public core::IRoomFileWriter
{
public:
    /** Starts the writer thread. */
    BackgroundRoomFileWriter();
    /** Starts the writer thread, writing through a file writer that also fails the steps faults
        names (for tests). */
    explicit BackgroundRoomFileWriter(AtomicFileWriter::FaultHook faults);
    /** Writes what waits, then ends the thread. */
    ~BackgroundRoomFileWriter() override;

    BackgroundRoomFileWriter(const BackgroundRoomFileWriter&) = delete;
    BackgroundRoomFileWriter& operator=(const BackgroundRoomFileWriter&) = delete;

    void write(const std::string& roomId, core::RoomData room) override;
    void flush() override;
    Outcome getOutcome(const std::string& roomId) override;

private:
    struct Waiting
    {
        std::uint64_t ticket = 0;
        core::RoomData room;
    };

    void run();

    std::mutex mutex;
    std::condition_variable changed;
    AtomicFileWriter::FaultHook faultHook;
    std::map<std::string, Waiting> waiting;
    // The rooms whose last finished write failed.
    std::map<std::string, bool> failed;
    std::string writingRoomId;
    bool writing = false;
    bool stopping = false;
    std::thread thread;
};

} // namespace qv::orvela
