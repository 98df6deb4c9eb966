#pragma once

#include "core/editing/ISoundfileImportQueue.h"
#include "core/factory/IPresenter.h"
#include "core/json/IJsonConverter.h"
#include "core/ports/IAppDataDirectory.h"
#include "core/rooms/writing/IRoomSaver.h"
#include "core/values/IValue.h"
#include "core/views/widgets/IConfirmation.h"

#include <functional>
#include <memory>
#include <string>

namespace qv::orvela::core
{

class RoomModel;

/** Stands between the standalone program's close button and its end, so that a quit loses no
    edit without a word: the open room is written first, and when its latest state can't be
    written (a folder that can't be written to, a full disk) the user is asked, with the changes
    that would be lost named, whether to quit anyway or keep working (the room is then saved by
    itself as soon as it can be). A room this instance may not write (open elsewhere) or no room
    at all has nothing to lose. A sound still being imported, into the open room or one left
    before it ended, would be stopped by the quit: it is named in the same question, so that the
    user may keep working until it is in. A quit that can't ask (a signal) learns what it loses
    from findWhatQuittingLoses. Message thread only. */
class QuitConfirmationPresenter : public IPresenter
{
public:
    /** Takes the window's question overlay, the saver of the open room and what reads its
        room.json back (directory, converter); room, roomInUse and imports (null: none to ask
        about) must outlive this. */
    QuitConfirmationPresenter(std::unique_ptr<IConfirmation> confirmation, std::unique_ptr<IRoomSaver> saver,
                              std::unique_ptr<IAppDataDirectory> directory, std::unique_ptr<IJsonConverter> converter,
                              RoomModel& room, const IValue<bool>& roomInUse, const ISoundfileImportQueue* imports);

    /** Runs quit at once when quitting loses nothing (findWhatQuittingLoses); otherwise asks,
        and runs quit later only on "Quit anyway". */
    void quitRequested(std::function<void()> quit);

    /** Writes the open room now unless its room.json already holds it; empty when nothing is
        lost by quitting then, else what the user is told is lost (the room's name and the
        changes its room.json lacks, the sounds still being imported). */
    std::string findWhatQuittingLoses();

private:
    std::string findUnsavedChanges();
    std::string findImportsInProgress() const;

    std::unique_ptr<IConfirmation> confirmation;
    std::unique_ptr<IRoomSaver> saver;
    std::unique_ptr<IAppDataDirectory> directory;
    std::unique_ptr<IJsonConverter> converter;
    RoomModel& room;
    const IValue<bool>& roomInUse;
    const ISoundfileImportQueue* imports;
};

} // namespace qv::orvela::core
