#pragma once

#include "core/editing/ISoundfileImportQueue.h"
#include "core/factory/IPresenter.h"
#include "core/model/IGestureCollection.h"
#include "core/ports/IAppDataDirectory.h"
#include "core/views/IGestureImports.h"
#include "core/views/IGestureTable.h"
#include "core/views/widgets/INotice.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace qv::orvela::core
{

class RoomModel;

/** Loads a sound file chosen for or dropped on a gesture card into that gesture, in the
    background, shows on the cards which gestures are importing, and tells the user when a file
    cannot be used, and why (an unsupported or unreadable file, a room folder that can't be
    written, a write that failed, a room another window holds, a gesture changed in another
    window): at once for a file refused outright, when its import ends for one that failed on the
    way. Message thread. */
class GestureSoundfileDropPresenter : public IPresenter,
                                      public IGestureTable::Listener,
                                      public ISoundfileImportQueue::Listener,
                                      public IGestureCollection::Listener
{
public:
    /** Registers on the table, the imports and the room's gestures, then shows the imports.
        table, importsView and room must outlive the presenter. */
    GestureSoundfileDropPresenter(IGestureTable& table, IGestureImports& importsView, std::unique_ptr<INotice> notice,
                                  std::unique_ptr<ISoundfileImportQueue> imports,
                                  std::unique_ptr<IAppDataDirectory> directory, RoomModel& room);
    /** Unregisters from the gestures, the imports and the table. */
    ~GestureSoundfileDropPresenter() override;

    GestureSoundfileDropPresenter(const GestureSoundfileDropPresenter&) = delete;
    GestureSoundfileDropPresenter& operator=(const GestureSoundfileDropPresenter&) = delete;

    void gestureClicked(int gestureIndex) override;
    void gestureRenamed(int gestureIndex, std::string name) override;
    void gestureKeyChosen(int gestureIndex, int key) override;
    void gestureColourChosen(int gestureIndex, std::string colour) override;
    void soundfileChosen(int gestureIndex, std::string path, float sampleRate, int numChannels) override;

    void importsChanged() override;
    void importFailed(const std::string& path, SoundfileProblem problem,
                      const std::optional<SoundfileImportRoom>& leftRoom) override;

    void gesturesChanged(const std::vector<std::unique_ptr<Gesture>>& gestures) override;

private:
    void tellFailure(const std::string& path, SoundfileProblem problem,
                     const std::optional<SoundfileImportRoom>& leftRoom);
    void tellNotTheirs(const std::string& path, SoundfileProblem problem, const SoundfileImportRoom& where);
    void showImports();

    IGestureTable& table;
    IGestureImports& importsView;
    std::unique_ptr<INotice> notice;
    std::unique_ptr<ISoundfileImportQueue> imports;
    std::unique_ptr<IAppDataDirectory> directory;
    RoomModel& room;
};

} // namespace qv::orvela::core
