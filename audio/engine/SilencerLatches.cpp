#include "audio/engine/SilencerLatches.h"

#include <algorithm>
#include <bit>

namespace qv::orvela::audio
{

namespace
{
// A latch word: bits 0..4 what it holds, bits 5..31 the ring position it follows (modulo 2^27),
// bits 32..63 the due frame of its StopAt. A held latch always holds something, so 0 is empty.
constexpr std::uint64_t stopNowFlag = 1;
constexpr std::uint64_t stopAtFlag = 2;
constexpr std::uint64_t clearBinauralFlag = 4;
constexpr std::uint64_t clearDryFlag = 8;
constexpr std::uint64_t muteFlag = 16;
constexpr unsigned ticketShift = 5;
constexpr std::uint64_t ticketMask = (std::uint64_t{1} << 27) - 1;
constexpr std::uint64_t halfTicketRange = (ticketMask + 1) / 2;
constexpr unsigned dueShift = 32;
// A stop due more than a day ahead is kept as due a day ahead.
constexpr std::uint64_t latestDue = 0xffffffffu;

bool is(const EngineCommand& command, EngineCommandCode code) noexcept
{
    return command.code == static_cast<std::uint32_t>(code);
}

bool isClipSwap(const EngineCommand& command) noexcept
{
    return is(command, EngineCommandCode::SetBinauralClip) || is(command, EngineCommandCode::SetDryClip);
}

std::uint64_t flagOf(const EngineCommand& command) noexcept
{
    if (is(command, EngineCommandCode::Stop))
        return stopNowFlag;
    if (is(command, EngineCommandCode::StopAt))
        return stopAtFlag;
    if (is(command, EngineCommandCode::SetBinauralClip) && command.payload == 0)
        return clearBinauralFlag;
    if (is(command, EngineCommandCode::SetDryClip) && command.payload == 0)
        return clearDryFlag;
    if (is(command, EngineCommandCode::SetOutputMute) && command.value > 0.5f)
        return muteFlag;
    return 0;
}

bool undoesSilence(const EngineCommand& command) noexcept
{
    return is(command, EngineCommandCode::StartAt) || is(command, EngineCommandCode::Play) ||
           is(command, EngineCommandCode::TogglePlay) || (isClipSwap(command) && command.payload != 0) ||
           (is(command, EngineCommandCode::SetOutputMute) && !(command.value > 0.5f));
}

std::uint64_t ticketOf(std::uint64_t word) noexcept
{
    return (word >> ticketShift) & ticketMask;
}

// Ring positions are compared modulo 2^27: a latch never lies 2^26 positions away from the reader.
bool reached(std::uint64_t readPosition, std::uint64_t ticket) noexcept
{
    return ((readPosition - ticket) & ticketMask) < halfTicketRange;
}

// Smaller is earlier, for the tickets around the reader.
std::uint64_t orderFrom(std::uint64_t readPosition, std::uint64_t ticket) noexcept
{
    return (ticket - readPosition + halfTicketRange) & ticketMask;
}

// A latch follows the latest position any of its commands came in at. Its own producer never
// gets a start in after it, but another producer may have (it looked just before the latch was
// set); moving the latch behind that start keeps the start's own stop, gathered here, after it.
std::uint64_t followingPosition(std::uint64_t word, std::uint64_t ringPosition) noexcept
{
    const std::uint64_t position = ringPosition & ticketMask;
    if (word != 0 && !reached(position, ticketOf(word)))
        return word;
    return (word & ~(ticketMask << ticketShift)) | (position << ticketShift);
}

std::uint64_t withStop(std::uint64_t word, std::uint64_t flag, std::uint64_t due) noexcept
{
    if (flag != stopAtFlag)
        return word | flag;
    // The earliest stop ends the note: nothing started between the stops a latch gathers.
    const bool hadStopAt = (word & stopAtFlag) != 0;
    const std::uint64_t keptDue = hadStopAt ? std::min(word >> dueShift, due) : due;
    return (word & ~(latestDue << dueShift)) | flag | (keptDue << dueShift);
}

// The due frame that decides where a latch's commands go among the others taken with it.
std::uint64_t dueOrder(std::uint64_t word) noexcept
{
    const bool timedStopOnly = (word & stopAtFlag) != 0 && (word & stopNowFlag) == 0;
    return timedStopOnly ? word >> dueShift : 0;
}
} // namespace

bool SilencerLatches::silences(const EngineCommand& command) noexcept
{
    return flagOf(command) != 0;
}

std::size_t SilencerLatches::latchOf(const EngineCommand& command) noexcept
{
    if (is(command, EngineCommandCode::SetOutputMute))
        return outputLatch;
    const bool playerCode = command.code >= static_cast<std::uint32_t>(EngineCommandCode::Play) &&
                            command.code <= static_cast<std::uint32_t>(EngineCommandCode::SetDryClip);
    return playerCode && command.playerIndex < playerCount ? static_cast<std::size_t>(command.playerIndex) : latchCount;
}

bool SilencerLatches::refuses(const EngineCommand& command) const noexcept
{
    const std::size_t latch = latchOf(command);
    return latch < latchCount && latches[latch].load(std::memory_order_acquire) != 0 && undoesSilence(command);
}

bool SilencerLatches::hold(const EngineCommand& command, std::uint64_t ringPosition) noexcept
{
    const std::uint64_t flag = flagOf(command);
    const std::size_t latch = latchOf(command);
    if (flag == 0 || latch >= latchCount)
        return false;
    const std::uint64_t due = std::min(command.dueFrame, latestDue);
    std::atomic<std::uint64_t>& word = latches[latch];
    std::uint64_t held = word.load(std::memory_order_acquire);
    // A latch taken meanwhile makes the exchange fail; the next round starts a fresh one.
    while (!word.compare_exchange_weak(held, withStop(followingPosition(held, ringPosition), flag, due),
                                       std::memory_order_acq_rel, std::memory_order_acquire))
    {
    }
    if (held == 0)
        markHeld(latch);
    return true;
}

bool SilencerLatches::join(const EngineCommand& command, std::uint64_t ringPosition) noexcept
{
    const std::size_t latch = latchOf(command);
    if (latch >= latchCount || latches[latch].load(std::memory_order_acquire) == 0)
        return false;
    return hold(command, ringPosition);
}

void SilencerLatches::markHeld(std::size_t latch) noexcept
{
    heldMask[latch / 64].fetch_or(std::uint64_t{1} << (latch % 64), std::memory_order_release);
}

SilencerLatches::Mask SilencerLatches::loadMask() const noexcept
{
    Mask mask{};
    for (std::size_t i = 0; i < maskWords; ++i)
        mask[i] = heldMask[i].load(std::memory_order_acquire);
    return mask;
}

bool SilencerLatches::anyHeld() const noexcept
{
    const Mask mask = loadMask();
    return std::any_of(mask.begin(), mask.end(), [](std::uint64_t bits) { return bits != 0; });
}

// Remembers the ring position of the earliest latch the consumer has seen, so that reading the
// ring costs one look at the mask per command while no latch is due.
void SilencerLatches::findEarliest(std::uint64_t readPosition) noexcept
{
    std::uint64_t best = ticketMask + 1;
    for (std::size_t w = 0; w < maskWords; ++w)
        for (std::uint64_t bits = maskSeen[w]; bits != 0; bits &= bits - 1)
        {
            const std::uint64_t word =
                latches[w * 64 + static_cast<std::size_t>(std::countr_zero(bits))].load(std::memory_order_acquire);
            if (word != 0 && orderFrom(readPosition, ticketOf(word)) < best)
            {
                best = orderFrom(readPosition, ticketOf(word));
                earliestTicket = ticketOf(word);
            }
        }
    if (best > ticketMask)
        maskSeen = {}; // nothing there after all: look again next time
}

// Empties the latch when the reader has reached its position and returns what it held, else 0.
// A producer may gather a command into it, or move it on, right up to the exchange; the exchange
// only succeeds on the word whose position was checked.
std::uint64_t SilencerLatches::take(std::size_t latch, std::uint64_t readPosition) noexcept
{
    std::atomic<std::uint64_t>& word = latches[latch];
    const std::uint64_t bit = std::uint64_t{1} << (latch % 64);
    std::uint64_t seen = word.load(std::memory_order_acquire);
    if (seen == 0 || !reached(readPosition, ticketOf(seen)))
        return 0;
    // The bit goes first: a producer that finds the word empty afterwards sets it again.
    heldMask[latch / 64].fetch_and(~bit, std::memory_order_acq_rel);
    while (seen != 0 && reached(readPosition, ticketOf(seen)))
        if (word.compare_exchange_weak(seen, 0, std::memory_order_acq_rel, std::memory_order_acquire))
            return seen;
    heldMask[latch / 64].fetch_or(bit, std::memory_order_release); // moved on: not yet
    return 0;
}

std::size_t SilencerLatches::collectReady(std::uint64_t readPosition, std::array<Ready, latchCount>& ready) noexcept
{
    std::size_t count = 0;
    for (std::size_t w = 0; w < maskWords; ++w)
        for (std::uint64_t bits = maskSeen[w]; bits != 0; bits &= bits - 1)
        {
            const auto bit = static_cast<std::size_t>(std::countr_zero(bits));
            const std::uint64_t taken = take(w * 64 + bit, readPosition);
            if (taken == 0)
                continue;
            Ready entry{taken, w * 64 + bit};
            // In due order, so that a FIFO scheduler holds none of them back behind a later one.
            std::size_t at = count++;
            for (; at > 0 && dueOrder(ready[at - 1].word) > dueOrder(taken); --at)
                ready[at] = ready[at - 1];
            ready[at] = entry;
        }
    return count;
}

std::size_t SilencerLatches::takeReady(std::uint64_t readPosition, std::array<EngineCommand, maxCommands>& out) noexcept
{
    const Mask mask = loadMask();
    if (mask != maskSeen)
    {
        maskSeen = mask;
        findEarliest(readPosition);
    }
    if (std::all_of(maskSeen.begin(), maskSeen.end(), [](std::uint64_t bits) { return bits == 0; }) ||
        !reached(readPosition, earliestTicket))
        return 0;

    std::array<Ready, latchCount> ready;
    const std::size_t readyCount = collectReady(readPosition, ready);
    std::size_t count = 0;
    for (std::size_t i = 0; i < readyCount; ++i)
    {
        const std::uint64_t word = ready[i].word;
        const std::uint64_t player = ready[i].latch == outputLatch ? 0 : ready[i].latch;
        if ((word & stopNowFlag) != 0)
            out[count++] = EngineCommand::make(EngineCommandCode::Stop, player);
        else if ((word & stopAtFlag) != 0)
            out[count++] = EngineCommand::make(EngineCommandCode::StopAt, player, 0.0f, word >> dueShift);
        if ((word & clearBinauralFlag) != 0)
            out[count++] = EngineCommand::make(EngineCommandCode::SetBinauralClip, player);
        if ((word & clearDryFlag) != 0)
            out[count++] = EngineCommand::make(EngineCommandCode::SetDryClip, player);
        if ((word & muteFlag) != 0)
            out[count++] = EngineCommand::make(EngineCommandCode::SetOutputMute, 0, 1.0f);
    }
    maskSeen = loadMask();
    findEarliest(readPosition);
    return count;
}

} // namespace qv::orvela::audio
