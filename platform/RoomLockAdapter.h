#pragma once

#include "core/ports/IRoomLock.h"

#include <juce_core/juce_core.h>

#include <memory>
#include <string>

namespace qv::orvela
{

/** Claims a room within this process (a registry shared by every adapter, for several plug-in
    instances in one host) and across processes (the framework's named inter-process lock
    "Orvela-" followed by the identifier, tried without waiting).
    On Linux the lock is a file in a folder only this user may enter, so no other user can
    create, replace or hold the lock files of this user's rooms; a lock file that cannot be
    opened counts as not acquired. Message thread of the owning instance. */
class RoomLockAdapter : public core::IRoomLock
{
public:
    RoomLockAdapter() = default;
    /** Releases a held claim, as unlock() does. */
    ~RoomLockAdapter() override;

    RoomLockAdapter(const RoomLockAdapter&) = delete;
    RoomLockAdapter& operator=(const RoomLockAdapter&) = delete;

    bool tryLock(const std::string& roomId) override;
    void unlock() override;

    /** The folder of the lock files (Linux and BSD; unused elsewhere). */
    static juce::File getLockFolder();

private:
    std::unique_ptr<juce::InterProcessLock> heldLock;
    std::string heldRoomId;
};

} // namespace qv::orvela
