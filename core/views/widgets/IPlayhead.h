#pragma once

namespace qv::orvela::core
{

/** A playhead line on a view: a fraction of the path on the top and elevation views, of the
    playback time on the motion and stereo-width views, of the visible part on the trim waveform.
    Message thread only. */
class IPlayhead
{
public:
    virtual ~IPlayhead() = default;

    /** Shows or hides the playhead. */
    virtual void setVisible(bool visible) = 0;
    /** Places the playhead, clamped to 0..1. */
    virtual void setPosition(float position) = 0;
};

} // namespace qv::orvela::core
