#pragma once

#include "core/factory/IPresenter.h"
#include "core/model/IGestureCollection.h"
#include "core/rendering/GestureRenderStates.h"
#include "core/views/IGestureRenderStates.h"

#include <memory>
#include <vector>

namespace qv::orvela::core
{

class RoomModel;

/** Shows each gesture card's render mark (none, queued, rendering, waiting for the player),
    following the gesture list and the render-state registry. Message thread. */
class GestureRenderStatePresenter : public IPresenter,
                                    public IGestureCollection::Listener,
                                    public GestureRenderStates::Listener
{
public:
    /** Registers on the room's gestures and the registry, then pushes the states. All three
        must outlive the presenter. */
    GestureRenderStatePresenter(IGestureRenderStates& view, RoomModel& room, GestureRenderStates& renderStates);
    /** Unregisters from the registry, then from the collection. */
    ~GestureRenderStatePresenter() override;

    GestureRenderStatePresenter(const GestureRenderStatePresenter&) = delete;
    GestureRenderStatePresenter& operator=(const GestureRenderStatePresenter&) = delete;

    void gesturesChanged(const std::vector<std::unique_ptr<Gesture>>& gestures) override;
    void renderStatesChanged() override;

private:
    void pushStates();

    IGestureRenderStates& view;
    RoomModel& room;
    GestureRenderStates& renderStates;
};

} // namespace qv::orvela::core
