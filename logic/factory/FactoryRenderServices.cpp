// The rendering and playback services: clip retirement, meters and the MIDI note router.
#include "logic/factory/Factory.h"

#include "core/notes/MidiNoteRouter.h"
#include "core/rendering/ClipLevelMeter.h"
#include "core/rendering/ClipRetirement.h"

#include <memory>
#include <utility>

namespace qv::orvela::core
{

// Creates the level meter, the clip retirement and the MIDI note router, moving in the clock and
// borrowing everything else.
std::unique_ptr<IClipLevelMeter> Factory::createClipLevelMeter()
{
    return std::make_unique<ClipLevelMeter>();
}

// The source must outlive the retirement object if that keeps the reference, because ownership of
// the clock alone is handed over.
std::unique_ptr<IClipRetirement> Factory::createClipRetirement(std::unique_ptr<IClock> clock,
                                                               IReleasedClipSource& source)
{
    return std::make_unique<ClipRetirement>(std::move(clock), source);
}

// Returns the concrete MidiNoteRouter instead of an interface, so callers depend on that class
// directly.
std::unique_ptr<MidiNoteRouter> Factory::createMidiNoteRouter(IKeyedSamplePlayers& players,
                                                              IHostFrameConverter& converter)
{
    return std::make_unique<MidiNoteRouter>(players, converter);
}

} // namespace qv::orvela::core
