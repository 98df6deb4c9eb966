#include "logic/keys/KeySlotMapPresenter.h"

#include "core/editing/KeyWindow.h"

#include <utility>

namespace qv::orvela::core
{

KeySlotMapPresenter::KeySlotMapPresenter(std::unique_ptr<IKeySlotMap> overview, std::unique_ptr<IKeyRange> range)
    : slotMap(std::move(overview)),
      keyRange(std::move(range))
{
    slotMap->addListener(this);
    keyRange->addListener(this);
    slotMap->setShownRange(keyRange->getRange());
}

KeySlotMapPresenter::~KeySlotMapPresenter()
{
    keyRange->removeListener(this);
    slotMap->removeListener(this);
}

void KeySlotMapPresenter::keySlotPicked(int key)
{
    // A drag past either end reports keys outside 0..127; centring clamps the window to the ends.
    keyRange->setLowestKey(centreKeyWindow(keyRange->getRange(), key).lowestKey);
}

void KeySlotMapPresenter::keyRangeChanged(KeyRange range)
{
    slotMap->setShownRange(range);
}

} // namespace qv::orvela::core
