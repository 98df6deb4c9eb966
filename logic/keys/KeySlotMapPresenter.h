#pragma once

#include "core/factory/IPresenter.h"
#include "core/views/IKeyRange.h"
#include "core/views/IKeySlotMap.h"

#include <memory>

namespace qv::orvela::core
{

/** The key strip's 128-key overview: its lit band follows the on-screen keyboard's window, and
    a click or drag on it centres the window on the key under the pointer. Message thread. */
class KeySlotMapPresenter : public IPresenter, public IKeySlotMap::Listener, public IKeyRange::Listener
{
public:
    /** Registers on the overview and the keyboard's window, then lights the current window. */
    KeySlotMapPresenter(std::unique_ptr<IKeySlotMap> slotMap, std::unique_ptr<IKeyRange> keyRange);
    /** Unregisters from the window, then from the overview. */
    ~KeySlotMapPresenter() override;

    KeySlotMapPresenter(const KeySlotMapPresenter&) = delete;
    KeySlotMapPresenter& operator=(const KeySlotMapPresenter&) = delete;

    void keySlotPicked(int key) override;
    void keyRangeChanged(KeyRange range) override;

private:
    std::unique_ptr<IKeySlotMap> slotMap;
    std::unique_ptr<IKeyRange> keyRange;
};

} // namespace qv::orvela::core
