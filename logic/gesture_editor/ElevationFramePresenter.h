#pragma once

#include "core/factory/IPresenter.h"
#include "core/values/IValue.h"
#include "core/views/IElevationFrame.h"

#include <memory>

namespace qv::orvela::core
{

/** Scales the elevation view to the room's height and follows it. */
class ElevationFramePresenter : public IPresenter, public IValue<float>::Listener
{
public:
    /** Registers on the height (metres) and sets it; the value must outlive this. */
    ElevationFramePresenter(std::unique_ptr<IElevationFrame> frame, IValue<float>& roomHeight);
    /** Unregisters from the height. */
    ~ElevationFramePresenter() override;

    ElevationFramePresenter(const ElevationFramePresenter&) = delete;
    ElevationFramePresenter& operator=(const ElevationFramePresenter&) = delete;

    /** Sets the height as the value holds it now. */
    void valueChanged(float newHeight) override;

private:
    std::unique_ptr<IElevationFrame> frame;
    IValue<float>& height;
};

} // namespace qv::orvela::core
