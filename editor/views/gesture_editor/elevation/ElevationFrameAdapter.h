#pragma once

#include "core/views/IElevationFrame.h"
#include "editor/views/gesture_editor/elevation/ElevationComponent.h"

namespace qv::orvela
{
/** IElevationFrame over the elevation view: the room height it labels. The view must outlive the
    adapter. Message thread only. */
class ElevationFrameAdapter : public core::IElevationFrame
{
public:
    /** Wraps the view; registers nothing. */
    explicit ElevationFrameAdapter(ElevationComponent& view);

    void setRoomHeight(float metres) override;

private:
    ElevationComponent* view;
};
} // namespace qv::orvela
