/*
 * Hands the view one render state per gesture, rebuilt in full whenever the gesture list or the
 * registry reports a change. No states are kept here between pushes.
 */
#include "logic/gesture_list/GestureRenderStatePresenter.h"

#include "core/model/RoomModel.h"

namespace qv::orvela::core
{

GestureRenderStatePresenter::GestureRenderStatePresenter(IGestureRenderStates& statesView, RoomModel& model,
                                                         GestureRenderStates& registry)
    : view(statesView),
      room(model),
      renderStates(registry)
{
    room.addGesturesListener(this);
    renderStates.addListener(this);
    pushStates();
}

GestureRenderStatePresenter::~GestureRenderStatePresenter()
{
    renderStates.removeListener(this);
    room.removeGesturesListener(this);
}

void GestureRenderStatePresenter::gesturesChanged(const std::vector<std::unique_ptr<Gesture>>&)
{
    pushStates();
}

void GestureRenderStatePresenter::renderStatesChanged()
{
    pushStates();
}

void GestureRenderStatePresenter::pushStates()
{
    // The view gets bare numbers without gestures, so position alone ties a state to its card: the
    // entry at 2 belongs to the room's third gesture.
    std::vector<int> states;
    states.reserve(room.getGestureCount());
    for (const auto& gesture : room.getGestures())
        states.push_back(renderStates.getState(gesture.get()));
    view.setRenderStates(states);
}

} // namespace qv::orvela::core
