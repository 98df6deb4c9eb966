/*
 * Moves commands from the shared queue into a fixed ring and hands them out in the order they were
 * popped, with due frames counted from the last drain.
 */
#include "audio/CommandScheduler.h"

namespace qv::orvela::audio
{

CommandScheduler::CommandScheduler(EngineCommandQueue& queueToDrain) noexcept : queue(queueToDrain)
{
}

void CommandScheduler::drain(std::size_t nowFrames) noexcept
{
    // Older entries move to the new origin before elapsed returns to 0: due at 600 with 512
    // elapsed becomes 88.
    for (std::size_t i = 0; i < count; ++i)
    {
        EngineCommand& command = pending[(head + i) % capacity];
        command.dueFrame = command.dueFrame > elapsed ? command.dueFrame - elapsed : 0;
    }
    elapsed = 0;

    EngineCommand command;
    while (count < capacity && queue.pop(command))
    {
        command.dueFrame = command.dueFrame > nowFrames ? command.dueFrame - nowFrames : 0;
        pending[(head + count) % capacity] = command;
        ++count;
    }
}

std::optional<EngineCommand> CommandScheduler::popDue(std::size_t blockFrames) noexcept
{
    if (count == 0)
        return std::nullopt;
    EngineCommand command = pending[head];
    // Only the head is tested, so a command never overtakes an earlier one.
    if (command.dueFrame >= elapsed + blockFrames)
        return std::nullopt;
    head = (head + 1) % capacity;
    --count;
    // Due at 300 with 256 elapsed gives offset 44.
    command.dueFrame = command.dueFrame > elapsed ? command.dueFrame - elapsed : 0;
    return command;
}

void CommandScheduler::advance(std::size_t frames) noexcept
{
    elapsed += frames;
}

} // namespace qv::orvela::audio
