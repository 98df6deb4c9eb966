#pragma once

#include "core/factory/IPresenter.h"
#include "core/values/IValue.h"
#include "core/views/ITrajectoryFrame.h"

#include <memory>

namespace qv::orvela::core
{

/** Lays the top view out on the room's footprint and follows the room's width and depth. */
class TrajectoryFramePresenter : public IPresenter, public IValue<float>::Listener
{
public:
    /** Registers on the width, then the depth (metres), and sets the footprint; both values must
        outlive this. */
    TrajectoryFramePresenter(std::unique_ptr<ITrajectoryFrame> frame, IValue<float>& roomWidth,
                             IValue<float>& roomDepth);
    /** Unregisters from the depth, then the width. */
    ~TrajectoryFramePresenter() override;

    TrajectoryFramePresenter(const TrajectoryFramePresenter&) = delete;
    TrajectoryFramePresenter& operator=(const TrajectoryFramePresenter&) = delete;

    /** Either size changed: sets the footprint from both values as they are now. */
    void valueChanged(float newValue) override;

private:
    void push();

    std::unique_ptr<ITrajectoryFrame> frame;
    IValue<float>& width;
    IValue<float>& depth;
};

} // namespace qv::orvela::core
