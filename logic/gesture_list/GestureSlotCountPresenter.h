#pragma once

#include "core/editing/IGestureKeyFinder.h"
#include "core/factory/IPresenter.h"
#include "core/model/IGestureCollection.h"
#include "core/values/IValue.h"
#include "core/views/widgets/ILabel.h"

#include <memory>
#include <vector>

namespace qv::orvela::core
{

class IFactory;
class RoomModel;

/** The gesture list's slot readout "<keys in use> / 128", following the list and every
    gesture's key. Message thread. */
class GestureSlotCountPresenter : public IPresenter, public IGestureCollection::Listener, public IValue<int>::Listener
{
public:
    /** Registers on the room's gestures and their keys and sets the label. The room must outlive
        the presenter; the key finder comes from factory. */
    GestureSlotCountPresenter(std::unique_ptr<ILabel> label, RoomModel& room, IFactory& factory);
    /** Unregisters from the keys, then from the collection. */
    ~GestureSlotCountPresenter() override;

    GestureSlotCountPresenter(const GestureSlotCountPresenter&) = delete;
    GestureSlotCountPresenter& operator=(const GestureSlotCountPresenter&) = delete;

    void gesturesChanged(const std::vector<std::unique_ptr<Gesture>>& gestures) override;
    void valueChanged(int newValue) override;

private:
    void follow(const std::vector<std::unique_ptr<Gesture>>& gestures);
    void unfollowAll();
    void pushText();

    std::unique_ptr<ILabel> label;
    RoomModel& room;
    std::unique_ptr<IGestureKeyFinder> keyFinder;
    std::vector<Gesture*> followed;
};

} // namespace qv::orvela::core
