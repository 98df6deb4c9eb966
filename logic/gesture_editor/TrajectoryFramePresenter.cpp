#include "logic/gesture_editor/TrajectoryFramePresenter.h"

namespace qv::orvela::core
{

TrajectoryFramePresenter::TrajectoryFramePresenter(std::unique_ptr<ITrajectoryFrame> frame, IValue<float>& roomWidth,
                                                   IValue<float>& roomDepth)
    : frame(std::move(frame)),
      width(roomWidth),
      depth(roomDepth)
{
    width.addListener(this);
    depth.addListener(this);
    push();
}

TrajectoryFramePresenter::~TrajectoryFramePresenter()
{
    depth.removeListener(this);
    width.removeListener(this);
}

void TrajectoryFramePresenter::valueChanged(float)
{
    // One callback serves both values, so both are read again rather than trusting the argument.
    push();
}

void TrajectoryFramePresenter::push()
{
    frame->setFootprint(width.get(), depth.get());
}

} // namespace qv::orvela::core
