#pragma once

#include "core/views/widgets/ILevelIndicator.h"
#include "uicore/widgets/LevelIndicator.h"

namespace qv::orvela
{

/** ILevelIndicator over the widget library's meter (the master panel's left and right meters).
    The meter limits the level to 0..1 and repaints only when it changes; a NaN shows as empty.
    The meter must outlive the adapter. Message thread only. */
class LevelIndicatorAdapter : public core::ILevelIndicator
{
public:
    /** Wraps the meter; registers nothing. */
    explicit LevelIndicatorAdapter(uicore::LevelIndicator& meter);

    void setLevel(float level) override;

private:
    uicore::LevelIndicator* meter;
};

} // namespace qv::orvela
