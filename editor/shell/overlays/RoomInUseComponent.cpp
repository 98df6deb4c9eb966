#include "editor/shell/overlays/RoomInUseComponent.h"

#include "core/units/ProgramConstants.h"
#include "editor/shell/adapters/Utf8Text.h"

namespace qv::orvela
{
RoomInUseComponent::RoomInUseComponent() : MessageOverlayComponent(core::kRoomInUseTitle, boxHeight)
{
    // Kept above every sibling, also one added after it, so nothing can cover it.
    setAlwaysOnTop(true);
    getMessageLabel().setText(toJuceString(core::kRoomInUseMessage), juce::dontSendNotification);
}
} // namespace qv::orvela
