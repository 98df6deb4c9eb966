#include "logic/keys/KeyRangeScrollPresenter.h"

#include "core/editing/KeyWindow.h"

#include <utility>

namespace qv::orvela::core
{

namespace
{

constexpr int kOctaveKeys = 12;
constexpr int kUpDirection = 1;

} // namespace

KeyRangeScrollPresenter::KeyRangeScrollPresenter(std::unique_ptr<IButton> octaveButton,
                                                 std::unique_ptr<IKeyRange> range, int scrollDirection)
    : button(std::move(octaveButton)),
      keyRange(std::move(range)),
      direction(scrollDirection)
{
    button->addListener(this);
}

KeyRangeScrollPresenter::~KeyRangeScrollPresenter()
{
    button->removeListener(this);
}

void KeyRangeScrollPresenter::buttonClicked()
{
    // Read afresh on every click: the keyboard moves at once, while its change notice arrives
    // later, so two quick clicks still move two octaves.
    const KeyRange range = keyRange->getRange();
    const int step = direction == kUpDirection ? kOctaveKeys : -kOctaveKeys;
    keyRange->setLowestKey(moveKeyWindow(range, range.lowestKey + step).lowestKey);
}

} // namespace qv::orvela::core
