/*
 * Joins the overview to the presenter side: ranges go in to its band, picked keys come out to each
 * registered listener.
 */
#include "editor/panels/keys/KeySlotMapAdapter.h"

namespace qv::orvela
{
KeySlotMapAdapter::KeySlotMapAdapter(KeySlotMapComponent& map) : slotMap(&map)
{
    // The overview holds a single callback, so binding a second adapter to it would silence this
    // one.
    slotMap->onKeyPicked = [this](int key)
    { listeners.notify([key](core::IKeySlotMap::Listener& l) { l.keySlotPicked(key); }); };
}

KeySlotMapAdapter::~KeySlotMapAdapter()
{
    slotMap->onKeyPicked = nullptr;
}

void KeySlotMapAdapter::setShownRange(const core::KeyRange& range)
{
    slotMap->setShownRange(range);
}

void KeySlotMapAdapter::addListener(core::IKeySlotMap::Listener* listener)
{
    listeners.add(listener);
}

void KeySlotMapAdapter::removeListener(core::IKeySlotMap::Listener* listener)
{
    listeners.remove(listener);
}
} // namespace qv::orvela
