#pragma once

#include "core/factory/IPresenter.h"
#include "core/values/IValue.h"
#include "core/views/IStereoWidthAxis.h"

#include <memory>

namespace qv::orvela::core
{

/** Gives the stereo-width view's time axis the length of the gesture's trimmed sound. */
class StereoWidthAxisPresenter : public IPresenter, public IValue<float>::Listener
{
public:
    /** Registers on the dry duration (seconds) and sets the axis; the value must outlive this. */
    StereoWidthAxisPresenter(std::unique_ptr<IStereoWidthAxis> axis, IValue<float>& dryDuration);
    /** Unregisters from the duration. */
    ~StereoWidthAxisPresenter() override;

    StereoWidthAxisPresenter(const StereoWidthAxisPresenter&) = delete;
    StereoWidthAxisPresenter& operator=(const StereoWidthAxisPresenter&) = delete;

    /** Sets the duration as the value holds it now. */
    void valueChanged(float newDuration) override;

private:
    std::unique_ptr<IStereoWidthAxis> axis;
    IValue<float>& duration;
};

} // namespace qv::orvela::core
