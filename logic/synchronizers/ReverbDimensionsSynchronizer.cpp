/*
 * Passes three float values to an IReverbDimensions port, each through its own command in retry.
 * The commands hold no copy of a value: they read it when run, so several changes before a retry
 * end in the latest size.
 */
#include "logic/synchronizers/ReverbDimensionsSynchronizer.h"

#include <utility>

namespace qv::orvela::core
{

ReverbDimensionsSynchronizer::ReverbDimensionsSynchronizer(IValue<float>& width, IValue<float>& height,
                                                           IValue<float>& depth, IReverbDimensions& dimensions,
                                                           std::unique_ptr<IClock> retryClock)
    : width(width),
      height(height),
      depth(depth),
      dimensions(dimensions),
      clock(std::move(retryClock)),
      retry(*clock, {[this] { return this->dimensions.setWidth(this->width.get()); },
                     [this] { return this->dimensions.setHeight(this->height.get()); },
                     [this] { return this->dimensions.setDepth(this->depth.get()); }})
{
    width.addListener(this);
    height.addListener(this);
    depth.addListener(this);
    retry.postAll();
}

ReverbDimensionsSynchronizer::~ReverbDimensionsSynchronizer()
{
    width.removeListener(this);
    height.removeListener(this);
    depth.removeListener(this);
}

void ReverbDimensionsSynchronizer::valueChanged(float)
{
    // One listener serves three values and the argument doesn't say which, so a new depth resends
    // width and height too.
    retry.postAll();
}

} // namespace qv::orvela::core
