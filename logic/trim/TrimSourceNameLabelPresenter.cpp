/*
 * Puts the sample pool's name for the tracked gesture's sound on the label, once at construction
 * and again whenever the tracker reports a change.
 */
#include "logic/trim/TrimSourceNameLabelPresenter.h"

#include "core/model/Gesture.h"

#include <string>

namespace qv::orvela::core
{

TrimSourceNameLabelPresenter::TrimSourceNameLabelPresenter(std::unique_ptr<ILabel> nameLabel,
                                                           ISelectedGestureTracker& gestureTracker,
                                                           ISamplePool& samplePool)
    : label(std::move(nameLabel)),
      tracker(gestureTracker),
      pool(samplePool)
{
    tracker.addListener(this);
    selectedGestureChanged();
}

TrimSourceNameLabelPresenter::~TrimSourceNameLabelPresenter()
{
    tracker.removeListener(this);
}

void TrimSourceNameLabelPresenter::selectedGestureChanged()
{
    const Gesture* gesture = tracker.getSelectedGesture();
    // No gesture and no pool entry both end as null here, so the label is emptied instead of
    // keeping the previous gesture's name.
    const SampleData* entry = gesture != nullptr ? pool.findSample(gesture->getSoundfile().get()) : nullptr;
    label->setText(entry != nullptr ? entry->name : std::string());
}

} // namespace qv::orvela::core
