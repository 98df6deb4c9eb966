#pragma once

#include "core/views/widgets/IEnableable.h"
#include "editor/views/gesture_editor/elevation/ElevationComponent.h"

namespace qv::orvela
{
/** IEnableable over the elevation view: switches height editing on or off (off while the preview
    plays), ending a drag under way. The view must outlive the adapter. Message thread only. */
class ElevationEditableAdapter : public core::IEnableable
{
public:
    /** Wraps the view; registers nothing. */
    explicit ElevationEditableAdapter(ElevationComponent& view);

    void setEnabled(bool enabled) override;

private:
    ElevationComponent* view;
};
} // namespace qv::orvela
