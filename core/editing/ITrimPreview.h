#pragma once

#include "core/values/IValue.h"

namespace qv::orvela::core
{

/** Cuts the selected gesture's sound with the draft's settings and hands the excerpt to the
    engine's trim preview player, so the user hears a trim before committing it. Message thread. */
class ITrimPreview
{
public:
    virtual ~ITrimPreview() = default;

    /** Makes the preview player hold the current excerpt; does nothing without a tracked sound,
        with an unreadable one or with an empty range. Playing is left to the caller. */
    virtual void startPreview() = 0;
    /** The length in seconds of the excerpt the player holds (0 before the first). */
    virtual IValue<float>& getPreviewDuration() = 0;
    /** The length in seconds of the part the draft selects in the tracked sound, kept up to date
        as the range or the sound changes, before anything is played (0 without a readable
        sound): what the trim editor's time readout counts against. */
    virtual IValue<float>& getSelectionDuration() = 0;
};

} // namespace qv::orvela::core
