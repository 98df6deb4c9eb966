#pragma once

#include "core/editing/ISelectedGestureTracker.h"
#include "core/factory/IPresenter.h"
#include "core/model/ISamplePool.h"
#include "core/views/widgets/ILabel.h"

#include <memory>

namespace qv::orvela::core
{

/** Shows, in the trim dialog, the name under which the tracked gesture's sound was imported;
    empty with no tracked gesture or a sound the room does not know. Message thread. */
class TrimSourceNameLabelPresenter : public IPresenter, public ISelectedGestureTracker::Listener
{
public:
    /** Takes the label; tracker and pool must outlive the presenter. Shows the name at once. */
    TrimSourceNameLabelPresenter(std::unique_ptr<ILabel> label, ISelectedGestureTracker& tracker, ISamplePool& pool);
    /** Unregisters from the tracker. */
    ~TrimSourceNameLabelPresenter() override;

    TrimSourceNameLabelPresenter(const TrimSourceNameLabelPresenter&) = delete;
    TrimSourceNameLabelPresenter& operator=(const TrimSourceNameLabelPresenter&) = delete;

    void selectedGestureChanged() override;

private:
    std::unique_ptr<ILabel> label;
    ISelectedGestureTracker& tracker;
    ISamplePool& pool;
};

} // namespace qv::orvela::core
