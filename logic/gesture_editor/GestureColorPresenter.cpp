/*
 * Resolves one display colour from two values and paints it on the playhead; a notification from
 * either value runs the same repaint.
 */
#include "logic/gesture_editor/GestureColorPresenter.h"

#include "core/model/GestureColours.h"

#include <utility>

namespace qv::orvela::core
{

GestureColorPresenter::GestureColorPresenter(std::unique_ptr<IColorable> colorable, IValue<std::string>& colourValue,
                                             IValue<int>& keyValue)
    : playhead(std::move(colorable)),
      colour(colourValue),
      key(keyValue)
{
    colour.addListener(this);
    key.addListener(this);
    pushColour();
}

GestureColorPresenter::~GestureColorPresenter()
{
    key.removeListener(this);
    colour.removeListener(this);
}

void GestureColorPresenter::valueChanged(std::string)
{
    pushColour();
}

void GestureColorPresenter::valueChanged(int)
{
    pushColour();
}

// Reads both values afresh, so a change to one is combined with the current state of the other and
// the notified arguments are not needed.
void GestureColorPresenter::pushColour()
{
    playhead->setColour(resolveGestureColour(colour.get(), key.get()));
}

} // namespace qv::orvela::core
