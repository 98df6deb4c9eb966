/*
 * Builds the text of what a quit would lose and either quits at once or puts that text to the user
 * as a question. quitRequested hangs on the string from findWhatQuittingLoses: empty means go.
 * That string joins the unsaved changes and the running imports, in this order, and asking for it
 * has a side effect, since findUnsavedChanges first tries to save the open room.
 */
#include "logic/shell/QuitConfirmationPresenter.h"

#include "core/model/RoomModel.h"
#include "core/rooms/names/RoomFileName.h"
#include "core/rooms/writing/RoomChanges.h"
#include "core/units/ProgramConstants.h"

#include <optional>
#include <utility>

namespace qv::orvela::core
{
namespace
{

// Puts "; " between the phrases and none at either end: "a" and "b" give "a; b", and an empty list
// gives an empty text.
std::string joined(const std::vector<std::string>& phrases)
{
    std::string text;
    for (const std::string& phrase : phrases)
        text += (text.empty() ? "" : "; ") + phrase;
    return text;
}

} // namespace

QuitConfirmationPresenter::QuitConfirmationPresenter(std::unique_ptr<IConfirmation> question,
                                                     std::unique_ptr<IRoomSaver> roomSaver,
                                                     std::unique_ptr<IAppDataDirectory> appData,
                                                     std::unique_ptr<IJsonConverter> roomFileConverter,
                                                     RoomModel& openRoom, const IValue<bool>& inUse,
                                                     const ISoundfileImportQueue* importQueue)
    : confirmation(std::move(question)),
      saver(std::move(roomSaver)),
      directory(std::move(appData)),
      converter(std::move(roomFileConverter)),
      room(openRoom),
      roomInUse(inUse),
      imports(importQueue)
{
}

void QuitConfirmationPresenter::quitRequested(std::function<void()> quit)
{
    const std::string lost = findWhatQuittingLoses();
    if (lost.empty())
    {
        quit();
        return;
    }
    // The unsaved part comes first in the text, so its opening words at position 0 tell the two
    // cases apart; with both changes and imports at stake, the title is the one about saving.
    const bool unsaved = lost.rfind(kQuitLosesChangesStart, 0) == 0;
    confirmation->confirm(unsaved ? kQuitWithoutSavingTitle : kQuitDuringImportTitle, lost, kQuitAnywayText,
                          kKeepWorkingText, std::move(quit));
}

std::string QuitConfirmationPresenter::findWhatQuittingLoses()
{
    const std::string unsaved = findUnsavedChanges();
    const std::string importing = findImportsInProgress();
    return unsaved + (unsaved.empty() || importing.empty() ? "" : "\n") + importing;
}

// The sounds being imported when the program quits are stopped and their files deleted: each
// gesture keeps the sound its room.json names.
std::string QuitConfirmationPresenter::findImportsInProgress() const
{
    if (imports == nullptr)
        return {};
    const auto inProgress = imports->getImportsInProgress();
    if (inProgress.empty())
        return {};
    std::string message;
    for (const SoundfileImportInProgress& import : inProgress)
        message += kQuitImportStart + import.file + kQuitImportGesture + import.gesture + kQuitImportRoom +
                   import.room + "\".\n";
    return message + kQuitImportAdvice;
}

std::string QuitConfirmationPresenter::findUnsavedChanges()
{
    const auto roomId = room.getRoomId().get();
    // The order matters: saveRoom runs only for an open room that is not in use elsewhere, so a
    // room held by another instance is not written from here.
    if (!roomId || roomInUse.get() || saver->saveRoom())
        return {};
    // The write failed: what the room's file holds tells what is lost. A room opened from a folder
    // that can't be written to, and left as it was, loses nothing.
    const RoomData now = room.toData();
    // Stays empty when the file can't be read; the message then names the room without listing
    // changes, since there is nothing to compare with.
    std::optional<RoomData> saved;
    if (const auto text = directory->readTextFile(*roomId, kRoomFileName))
        saved = converter->fromJson(*text);
    std::string message = kQuitLosesChangesStart + room.getName().get() + "\"";
    if (saved)
    {
        const auto changes = listRoomChanges(*saved, now);
        if (changes.empty())
            return {};
        message += kQuitLosesChangesEnd + ": " + joined(changes) + ".";
    }
    else
    {
        message += kQuitLosesChangesEnd + ".";
    }
    return message + "\n" + kQuitKeepWorkingAdvice;
}

} // namespace qv::orvela::core
