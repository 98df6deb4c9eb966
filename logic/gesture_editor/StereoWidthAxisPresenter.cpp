/*
 * Pushes the duration to the axis at construction and on each reported change, reading it from the
 * value itself, so the callback's argument goes unused.
 */
#include "logic/gesture_editor/StereoWidthAxisPresenter.h"

namespace qv::orvela::core
{

StereoWidthAxisPresenter::StereoWidthAxisPresenter(std::unique_ptr<IStereoWidthAxis> axis, IValue<float>& dryDuration)
    : axis(std::move(axis)),
      duration(dryDuration)
{
    duration.addListener(this);
    this->axis->setDuration(duration.get());
}

StereoWidthAxisPresenter::~StereoWidthAxisPresenter()
{
    duration.removeListener(this);
}

void StereoWidthAxisPresenter::valueChanged(float)
{
    axis->setDuration(duration.get());
}

} // namespace qv::orvela::core
