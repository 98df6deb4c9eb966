/*
 * Gives the base overlay its title and box height, leaving the message empty.
 */
#include "editor/shell/overlays/SessionRoomPanelComponent.h"

#include "core/units/ProgramConstants.h"

namespace qv::orvela
{
SessionRoomPanelComponent::SessionRoomPanelComponent() : MessageOverlayComponent(core::kNoRoomOpenTitle, boxHeight) {}
} // namespace qv::orvela
