#pragma once

#include "core/views/widgets/IPlayhead.h"
#include "editor/views/gesture_editor/elevation/ElevationComponent.h"

namespace qv::orvela
{
/** IPlayhead over the elevation view: the marker at a fraction of the drawn path's length. The
    view must outlive the adapter. Message thread only. */
class ElevationPlayheadAdapter : public core::IPlayhead
{
public:
    /** Wraps the view; registers nothing. */
    explicit ElevationPlayheadAdapter(ElevationComponent& view);

    void setVisible(bool visible) override;
    void setPosition(float position) override;

private:
    ElevationComponent* view;
};
} // namespace qv::orvela
