/*
 * Moves the keyboard's lowest key once, in the constructor, to where centreKeyWindow places it for
 * the start key and the current range.
 */
#include "logic/keys/InitialKeyWindowPresenter.h"

#include "core/editing/KeyWindow.h"

#include <utility>

namespace qv::orvela::core
{

namespace
{

constexpr int kStartKey = 69;

} // namespace

InitialKeyWindowPresenter::InitialKeyWindowPresenter(std::unique_ptr<IKeyRange> range) : keyRange(std::move(range))
{
    keyRange->setLowestKey(centreKeyWindow(keyRange->getRange(), kStartKey).lowestKey);
}

} // namespace qv::orvela::core
