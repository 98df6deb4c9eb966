#pragma once

#include "core/views/IKeyHighlighter.h"
#include "editor/panels/keys/KeySlotMapComponent.h"

#include <vector>

namespace qv::orvela
{
/** IKeyHighlighter over the key strip's overview: the keys gestures sit on become its ticks. The
    overview must outlive the adapter. Message thread only. */
class KeySlotTickAdapter : public core::IKeyHighlighter
{
public:
    /** Wraps the overview; registers nothing. */
    explicit KeySlotTickAdapter(KeySlotMapComponent& slotMap);

    void setHighlightedKeys(const std::vector<int>& keys) override;

private:
    KeySlotMapComponent* slotMap;
};
} // namespace qv::orvela
