#pragma once

#include "core/editing/IGestureKeyFinder.h"
#include "core/factory/IPresenter.h"
#include "core/ports/IAppDataDirectory.h"
#include "core/rooms/names/IFileNameGenerator.h"
#include "core/views/IGestureTable.h"
#include "core/views/widgets/INotice.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <string>

namespace qv::orvela::core
{

class Gesture;
class IFactory;
class RoomModel;

/** Applies the edits made on a gesture card: a new name as makeGestureName makes it (a blank
    one keeps the old name), a colour, and a key that no other gesture holds. Both the dry file
    and the render are named after the key, so a key change copies them to their new names
    first, and is refused when the dry file's copy fails, with a notice naming the folder in the
    way (the render is a cache: without it the gesture is only rendered again). The old files go only once room.json has been rewritten with
    the new key, so the room on disk always names files that exist, and a kill at any point leaves
    a room that opens and plays without a new render. Message thread. */
class GestureEditPresenter : public IPresenter, public IGestureTable::Listener
{
public:
    /** Registers on the table. table and room must outlive the presenter; key finder and file
        name generator come from factory. notice tells why a key change was refused. */
    GestureEditPresenter(IGestureTable& table, std::unique_ptr<IAppDataDirectory> directory,
                         std::unique_ptr<INotice> notice, RoomModel& room, IFactory& factory);
    /** Unregisters from the table. */
    ~GestureEditPresenter() override;

    GestureEditPresenter(const GestureEditPresenter&) = delete;
    GestureEditPresenter& operator=(const GestureEditPresenter&) = delete;

    void gestureClicked(int gestureIndex) override;
    void gestureRenamed(int gestureIndex, std::string name) override;
    void gestureKeyChosen(int gestureIndex, int key) override;
    void gestureColourChosen(int gestureIndex, std::string colour) override;
    void soundfileChosen(int gestureIndex, std::string path, float sampleRate, int numChannels) override;

private:
    std::optional<std::size_t> toIndex(int row) const;
    void moveKey(Gesture& gesture, int key);
    void tellKeyNotChanged(const Gesture& gesture, const std::string& roomId, const std::string& dryName);

    IGestureTable& table;
    std::unique_ptr<IAppDataDirectory> directory;
    std::unique_ptr<INotice> notice;
    RoomModel& room;
    std::unique_ptr<IGestureKeyFinder> keyFinder;
    std::unique_ptr<IFileNameGenerator> fileNames;
};

} // namespace qv::orvela::core
