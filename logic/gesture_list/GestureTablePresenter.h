#pragma once

#include "core/factory/IPresenter.h"
#include "core/model/IGestureCollection.h"
#include "core/model/TrajectoryNode.h"
#include "core/values/IValue.h"
#include "core/views/IGestureTable.h"

#include <memory>
#include <string>
#include <vector>

namespace qv::orvela::core
{

class RoomModel;

/** Fills the gesture list's cards: one row and one sound summary per gesture, rebuilt whole
    whenever the list or a shown value (name, key, path, sound, colour, sound length) changes.
    Mix values are read at each rebuild but do not trigger one. Message thread. */
class GestureTablePresenter : public IPresenter,
                              public IGestureCollection::Listener,
                              public IValue<std::string>::Listener,
                              public IValue<int>::Listener,
                              public IValue<float>::Listener,
                              public IValue<std::vector<TrajectoryNode>>::Listener
{
public:
    /** Registers on the room's gestures and their shown values, then fills the table. The table
        and the room must outlive the presenter. */
    GestureTablePresenter(IGestureTable& table, RoomModel& room);
    /** Unregisters from every followed gesture, then from the collection. */
    ~GestureTablePresenter() override;

    GestureTablePresenter(const GestureTablePresenter&) = delete;
    GestureTablePresenter& operator=(const GestureTablePresenter&) = delete;

    void gesturesChanged(const std::vector<std::unique_ptr<Gesture>>& gestures) override;
    void valueChanged(std::string newValue) override;
    void valueChanged(int newValue) override;
    void valueChanged(float newValue) override;
    void valueChanged(std::vector<TrajectoryNode> newValue) override;

private:
    void follow(const std::vector<std::unique_ptr<Gesture>>& gestures);
    void unfollowAll();
    void refresh();

    IGestureTable& table;
    RoomModel& room;
    std::vector<Gesture*> followed;
};

} // namespace qv::orvela::core
