#pragma once

#include "editor/shell/overlays/MessageOverlayComponent.h"

namespace qv::orvela
{
/** What the editor shows while another instance holds this instance's room: an overlay over the
    whole editor, dimming it, with a box that explains why this instance is silent. It has no
    buttons; it goes away by itself when the room-in-use flag clears.

    Shown, it lies above every sibling (kept on top, also over siblings added later) and takes
    every click, drag and wheel turn, so no control below, the room menu included, can be used.
    Message thread only.
*/
class RoomInUseComponent : public MessageOverlayComponent
{
public:
    /** Builds the title and message; the owner adds the overlay hidden. */
    RoomInUseComponent();

    /** The height of the centred box in pixels. */
    static constexpr int boxHeight = 132;
};
} // namespace qv::orvela
