#pragma once

#include "core/views/IStereoWidthAxis.h"
#include "editor/views/gesture_editor/stereo_width/StereoWidthComponent.h"

namespace qv::orvela
{
/** IStereoWidthAxis over the stereo-width editor: the sound's length on the time axis. The view
    must outlive the adapter. Message thread only. */
class StereoWidthAxisAdapter : public core::IStereoWidthAxis
{
public:
    /** Wraps the view; registers nothing. */
    explicit StereoWidthAxisAdapter(StereoWidthComponent& view);

    void setDuration(float seconds) override;

private:
    StereoWidthComponent* view;
};
} // namespace qv::orvela
