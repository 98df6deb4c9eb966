#pragma once

#include "core/views/widgets/IPlayhead.h"
#include "editor/views/gesture_editor/stereo_width/StereoWidthComponent.h"

namespace qv::orvela
{
/** IPlayhead over the stereo-width editor: the vertical line at a fraction of the playback time.
    The view must outlive the adapter. Message thread only. */
class StereoWidthPlayheadAdapter : public core::IPlayhead
{
public:
    /** Wraps the view; registers nothing. */
    explicit StereoWidthPlayheadAdapter(StereoWidthComponent& view);

    void setVisible(bool visible) override;
    void setPosition(float position) override;

private:
    StereoWidthComponent* view;
};
} // namespace qv::orvela
