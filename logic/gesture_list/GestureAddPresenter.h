#pragma once

#include "core/editing/IGestureKeyFinder.h"
#include "core/factory/IPresenter.h"
#include "core/model/IGestureCollection.h"
#include "core/views/widgets/IButton.h"

#include <memory>
#include <vector>

namespace qv::orvela::core
{

class IFactory;
class RoomModel;

/** The gesture list's add button: adds "New Gesture" on the free key nearest to A4 and is
    enabled only while a key is free. Selection is left to the collection. Message thread. */
class GestureAddPresenter : public IPresenter, public IButton::Listener, public IGestureCollection::Listener
{
public:
    /** Registers on the button and the room's gestures and pushes the enabled state. The room
        must outlive the presenter; the key finder comes from factory. */
    GestureAddPresenter(std::unique_ptr<IButton> button, RoomModel& room, IFactory& factory);
    /** Unregisters from the gestures, then from the button. */
    ~GestureAddPresenter() override;

    GestureAddPresenter(const GestureAddPresenter&) = delete;
    GestureAddPresenter& operator=(const GestureAddPresenter&) = delete;

    void buttonClicked() override;
    void gesturesChanged(const std::vector<std::unique_ptr<Gesture>>& gestures) override;

private:
    void pushEnabled();

    std::unique_ptr<IButton> button;
    RoomModel& room;
    std::unique_ptr<IGestureKeyFinder> keyFinder;
};

} // namespace qv::orvela::core
