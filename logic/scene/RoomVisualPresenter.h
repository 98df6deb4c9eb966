#pragma once

#include "core/factory/IPresenter.h"
#include "core/values/IValue.h"
#include "core/views/IRoomVisual.h"

#include <memory>

namespace qv::orvela::core
{

/** Sizes the observe view's 3D room after the open room's width, height and depth. */
class RoomVisualPresenter : public IPresenter, public IValue<float>::Listener
{
public:
    /** Takes the view, registers on the three sizes in metres (which must outlive this) and
        sizes the view once. */
    RoomVisualPresenter(std::unique_ptr<IRoomVisual> visual, IValue<float>& width, IValue<float>& height,
                        IValue<float>& depth);
    /** Unregisters from the sizes. */
    ~RoomVisualPresenter() override;

    RoomVisualPresenter(const RoomVisualPresenter&) = delete;
    RoomVisualPresenter& operator=(const RoomVisualPresenter&) = delete;

    /** Sizes the view from all three values. */
    void valueChanged(float value) override;

private:
    void resizeVisual();

    std::unique_ptr<IRoomVisual> visual;
    IValue<float>& width;
    IValue<float>& height;
    IValue<float>& depth;
};

} // namespace qv::orvela::core
