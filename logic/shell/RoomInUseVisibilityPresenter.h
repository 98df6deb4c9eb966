#pragma once

#include "core/factory/IPresenter.h"
#include "core/values/IValue.h"
#include "core/views/widgets/IShowable.h"

namespace qv::orvela::core
{

/** Shows the "ROOM IN USE" overlay while another instance holds this instance's room. */
class RoomInUseVisibilityPresenter : public IPresenter, public IValue<bool>::Listener
{
public:
    /** Registers on roomInUse and shows or hides the overlay once; both must outlive this. */
    RoomInUseVisibilityPresenter(IShowable& overlay, IValue<bool>& roomInUse);
    /** Unregisters from the flag. */
    ~RoomInUseVisibilityPresenter() override;

    RoomInUseVisibilityPresenter(const RoomInUseVisibilityPresenter&) = delete;
    RoomInUseVisibilityPresenter& operator=(const RoomInUseVisibilityPresenter&) = delete;

    /** Shows the overlay exactly while the room is in use. */
    void valueChanged(bool inUse) override;

private:
    IShowable& overlay;
    IValue<bool>& roomInUse;
};

} // namespace qv::orvela::core
