/*
 * Turns the two ends of the keyboard's window into one line of text and writes it to a label, once
 * at construction and again on each change notice.
 */
#include "logic/keys/KeyRangeLabelPresenter.h"

#include "core/editing/KeyWindow.h"
#include "core/units/ProgramConstants.h"

#include <utility>

namespace qv::orvela::core
{

namespace
{

// Fixed text, not a count of the keys between the two ends, so it stays the same however the
// window moves.
const std::string kSlotsText = "128 slots";

} // namespace

KeyRangeLabelPresenter::KeyRangeLabelPresenter(std::unique_ptr<ILabel> readout, std::unique_ptr<IKeyRange> range)
    : label(std::move(readout)),
      keyRange(std::move(range))
{
    keyRange->addListener(this);
    label->setText(makeRangeText(keyRange->getRange()));
}

KeyRangeLabelPresenter::~KeyRangeLabelPresenter()
{
    keyRange->removeListener(this);
}

std::string KeyRangeLabelPresenter::makeRangeText(const KeyRange& range)
{
    return getKeyNoteName(range.lowestKey) + kRangeDash + getKeyNoteName(range.highestKey) + kDotSeparator + kSlotsText;
}

void KeyRangeLabelPresenter::keyRangeChanged(KeyRange range)
{
    label->setText(makeRangeText(range));
}

} // namespace qv::orvela::core
