#include "core/notes/MidiNoteRouter.h"

#include <cstddef>

namespace qv::orvela
{

void MidiNoteRouter::noteOn(int note, int samplePosition) noexcept
{
    players->playerForKey(note)->startAt(toEngineFrames(samplePosition));
}

void MidiNoteRouter::noteOff(int note, int samplePosition) noexcept
{
    players->playerForKey(note)->stopAt(toEngineFrames(samplePosition));
}

std::size_t MidiNoteRouter::toEngineFrames(int samplePosition) const noexcept
{
    // A negative offset from a faulty host would wrap to an enormous due frame: the note would
    // never sound and its command would wait in the engine for ever.
    const auto hostFrames = samplePosition > 0 ? static_cast<std::size_t>(samplePosition) : std::size_t{0};
    return converter->toEngineFrames(hostFrames);
}

} // namespace qv::orvela
