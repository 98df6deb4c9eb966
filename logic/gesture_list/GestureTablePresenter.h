#pragma once

#include "core/factory/IPresenter.h"
#include "core/model/IGestureCollection.h"
#include "core/model/TrajectoryNode.h"
#include "core/ports/IAppDataDirectory.h"
#include "core/ports/IClock.h"
#include "core/values/IValue.h"
#include "core/views/IGestureTable.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace qv::orvela::core
{

class RoomModel;

/** Fills the gesture list's cards: one row and one sound summary per gesture, rebuilt whole
    whenever the list, the open room or a shown value (name, key, path, sound, colour, sound
    length) changes. Mix values are read at each rebuild but do not trigger one. A summary marks
    a sound whose file can't be read from the room's samples folder as missing, as the
    inspector's source panel shows it empty. A file deleted or put back outside the program is
    noticed at the next tick of the look-again clock (the user coming back to the window), which
    asks for the files again and rebuilds the cards only when one of them changed. Message
    thread. */
class GestureTablePresenter : public IPresenter,
                              public IGestureCollection::Listener,
                              public IValue<std::string>::Listener,
                              public IValue<int>::Listener,
                              public IValue<float>::Listener,
                              public IValue<std::vector<TrajectoryNode>>::Listener,
                              public IValue<std::optional<std::string>>::Listener,
                              public IClock::Listener
{
public:
    /** Registers on the room's identifier, its gestures and their shown values and on the clock,
        then fills the table. directory tells which sounds' files can be read. The table and the
        room must outlive the presenter. */
    GestureTablePresenter(IGestureTable& table, std::unique_ptr<IAppDataDirectory> directory, RoomModel& room,
                          std::unique_ptr<IClock> lookAgain);
    /** Unregisters from the clock, every followed gesture, then from the collection and the
        identifier. */
    ~GestureTablePresenter() override;

    GestureTablePresenter(const GestureTablePresenter&) = delete;
    GestureTablePresenter& operator=(const GestureTablePresenter&) = delete;

    void gesturesChanged(const std::vector<std::unique_ptr<Gesture>>& gestures) override;
    void valueChanged(std::string newValue) override;
    void valueChanged(int newValue) override;
    void valueChanged(float newValue) override;
    void valueChanged(std::vector<TrajectoryNode> newValue) override;
    void valueChanged(std::optional<std::string> newRoomId) override;
    /** Asks again whether each sound's file can be read. */
    void onClockTick() override;

private:
    void follow(const std::vector<std::unique_ptr<Gesture>>& gestures);
    void unfollowAll();
    void refresh();
    SoundfileSummary summarise(const Gesture& gesture);
    bool isMissing(const std::string& soundfile);

    IGestureTable& table;
    std::unique_ptr<IAppDataDirectory> directory;
    RoomModel& room;
    std::vector<Gesture*> followed;
    // Whether each sound's file could be read, asked once per sound until the room, the list or
    // a text of a gesture (its sound among them) changes: a path drag refreshes the cards at
    // every step, and must not go to the disk for each.
    std::map<std::string, bool> readableSamples;
    std::unique_ptr<IClock> lookAgain;
};

} // namespace qv::orvela::core
