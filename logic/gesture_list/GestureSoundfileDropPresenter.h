#pragma once

#include "core/editing/ISoundfileImporter.h"
#include "core/factory/IPresenter.h"
#include "core/views/IGestureTable.h"
#include "core/views/widgets/INotice.h"

#include <memory>
#include <string>

namespace qv::orvela::core
{

class RoomModel;

/** Loads a sound file chosen for or dropped on a gesture card into that gesture, and tells the
    user when the file cannot be used. Message thread. */
class GestureSoundfileDropPresenter : public IPresenter, public IGestureTable::Listener
{
public:
    /** Registers on the table. table and room must outlive the presenter. */
    GestureSoundfileDropPresenter(IGestureTable& table, std::unique_ptr<INotice> notice,
                                  std::unique_ptr<ISoundfileImporter> importer, RoomModel& room);
    /** Unregisters from the table. */
    ~GestureSoundfileDropPresenter() override;

    GestureSoundfileDropPresenter(const GestureSoundfileDropPresenter&) = delete;
    GestureSoundfileDropPresenter& operator=(const GestureSoundfileDropPresenter&) = delete;

    void gestureClicked(int gestureIndex) override;
    void gestureRenamed(int gestureIndex, std::string name) override;
    void gestureKeyChosen(int gestureIndex, int key) override;
    void gestureColourChosen(int gestureIndex, std::string colour) override;
    void soundfileChosen(int gestureIndex, std::string path, float sampleRate, int numChannels) override;

private:
    IGestureTable& table;
    std::unique_ptr<INotice> notice;
    std::unique_ptr<ISoundfileImporter> importer;
    RoomModel& room;
};

} // namespace qv::orvela::core
