/*
 * Hands each new set of highlighted keys to the overview, where it replaces the ticks.
 */
#include "editor/panels/keys/KeySlotTickAdapter.h"

namespace qv::orvela
{
KeySlotTickAdapter::KeySlotTickAdapter(KeySlotMapComponent& map) : slotMap(&map) {}

void KeySlotTickAdapter::setHighlightedKeys(const std::vector<int>& keys)
{
    slotMap->setTickedKeys(keys);
}
} // namespace qv::orvela
