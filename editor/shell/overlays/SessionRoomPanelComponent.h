#pragma once

#include "editor/shell/overlays/MessageOverlayComponent.h"

namespace qv::orvela
{
/** What the editor shows where the room would be while the session's room can't be opened: a dim
    over everything below the header, with a box that says why no room is open and what the user
    can do. It has no buttons; the header's room menu stays in reach above it, and the panel goes
    away by itself once a room opens. Shown, it takes every click, drag and wheel turn over the
    views, the key strip and the keyboard, which have no room to work on. The owner places it
    below the header and under the room editor and the notices, and sets its message (why, and
    what to do). Message thread only.
*/
class SessionRoomPanelComponent : public MessageOverlayComponent
{
public:
    /** Builds the title and an empty message; the owner adds the panel hidden. */
    SessionRoomPanelComponent();

    /** The height of the centred box in pixels. */
    static constexpr int boxHeight = 180;
};
} // namespace qv::orvela
