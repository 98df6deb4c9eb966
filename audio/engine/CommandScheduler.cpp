/*
 * Holds commands in a circular array whose due frames count from the last drain, while elapsed
 * counts the frames rendered since then. drain rebases what is held and appends new commands,
 * popDue releases from the head, and advance moves on after a sub-block's pops.
 */
#include "audio/engine/CommandScheduler.h"

#include <cstdint>

namespace qv::orvela::audio
{

CommandScheduler::CommandScheduler(EngineCommandQueue& queueToDrain) noexcept : queue(queueToDrain) {}

namespace
{
// dueFrame - nowFrames, at least 0; a due frame too far ahead to count in signed frames stays
// as far ahead as it is.
std::uint64_t framesFromNow(std::uint64_t dueFrame, std::int64_t nowFrames) noexcept
{
    if (nowFrames >= 0)
    {
        const auto now = static_cast<std::uint64_t>(nowFrames);
        return dueFrame > now ? dueFrame - now : 0;
    }
    // With nowFrames at -3, a due frame of 10 becomes 13.
    const auto gap = static_cast<std::uint64_t>(-nowFrames);
    return dueFrame > UINT64_MAX - gap ? dueFrame : dueFrame + gap;
}
} // namespace

void CommandScheduler::drain(std::int64_t nowFrames) noexcept
{
    for (std::size_t i = 0; i < count; ++i)
    {
        EngineCommand& command = pending[(head + i) % capacity];
        command.dueFrame = command.dueFrame > elapsed ? command.dueFrame - elapsed : 0;
    }
    elapsed = 0;

    EngineCommand command;
    // The room is tested before the pop, since a command popped with no room left would be lost.
    while (count < capacity && queue.pop(command))
    {
        command.dueFrame = framesFromNow(command.dueFrame, nowFrames);
        pending[(head + count) % capacity] = command;
        ++count;
    }
}

std::optional<EngineCommand> CommandScheduler::popDue(std::size_t blockFrames) noexcept
{
    if (count == 0)
        return std::nullopt;
    EngineCommand command = pending[head];
    // With elapsed 256 and a block of 256, due frame 511 leaves with offset 255, while 512 waits.
    if (command.dueFrame >= elapsed + blockFrames)
        return std::nullopt;
    head = (head + 1) % capacity;
    --count;
    command.dueFrame = command.dueFrame > elapsed ? command.dueFrame - elapsed : 0;
    return command;
}

void CommandScheduler::advance(std::size_t frames) noexcept
{
    elapsed += frames;
}

} // namespace qv::orvela::audio
