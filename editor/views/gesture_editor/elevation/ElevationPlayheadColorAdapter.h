#pragma once

#include "core/views/widgets/IColorable.h"
#include "editor/views/gesture_editor/elevation/ElevationComponent.h"

namespace qv::orvela
{
/** IColorable over the elevation view: paints the playhead in the gesture's colour, read from
    ARGB hexadecimal text (non-hex characters skipped, the last eight digits counting). The view
    must outlive the adapter. Message thread only. */
class ElevationPlayheadColorAdapter : public core::IColorable
{
public:
    /** Wraps the view; registers nothing. */
    explicit ElevationPlayheadColorAdapter(ElevationComponent& view);

    void setColour(const std::string& argbHex) override;

private:
    ElevationComponent* view;
};
} // namespace qv::orvela
