#pragma once

#include "core/views/IKeySlotMap.h"
#include "editor/panels/keys/KeySlotMapComponent.h"
#include "editor/shell/adapters/AdapterListenerSet.h"

namespace qv::orvela
{
/** IKeySlotMap over the key strip's overview: sets its lit band and passes its picked keys on.
    It binds the overview's onKeyPicked while it lives and clears it when it goes. The overview
    must outlive the adapter. Message thread only. */
class KeySlotMapAdapter : public core::IKeySlotMap
{
public:
    /** Binds the overview's onKeyPicked to the listeners. */
    explicit KeySlotMapAdapter(KeySlotMapComponent& slotMap);
    /** Clears the overview's onKeyPicked again. */
    ~KeySlotMapAdapter() override;

    KeySlotMapAdapter(const KeySlotMapAdapter&) = delete;
    KeySlotMapAdapter& operator=(const KeySlotMapAdapter&) = delete;

    void setShownRange(const core::KeyRange& range) override;
    void addListener(core::IKeySlotMap::Listener* listener) override;
    void removeListener(core::IKeySlotMap::Listener* listener) override;

private:
    KeySlotMapComponent* slotMap;
    AdapterListenerSet<core::IKeySlotMap::Listener> listeners;
};
} // namespace qv::orvela
