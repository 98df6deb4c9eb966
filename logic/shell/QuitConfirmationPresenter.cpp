#include "logic/shell/QuitConfirmationPresenter.h"

#include "core/model/RoomModel.h"
#include "core/rooms/RoomChanges.h"
#include "core/rooms/RoomFileName.h"
#include "core/units/ProgramConstants.h"

#include <optional>
#include <utility>

namespace qv::orvela::core
{
namespace
{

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
                                                     RoomModel& openRoom, const IValue<bool>& inUse)
    : confirmation(std::move(question)),
      saver(std::move(roomSaver)),
      directory(std::move(appData)),
      converter(std::move(roomFileConverter)),
      room(openRoom),
      roomInUse(inUse)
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
    confirmation->confirm(kQuitWithoutSavingTitle, lost, kQuitAnywayText, kKeepWorkingText, std::move(quit));
}

std::string QuitConfirmationPresenter::findWhatQuittingLoses()
{
    const auto roomId = room.getRoomId().get();
    if (!roomId || roomInUse.get() || saver->saveRoom())
        return {};
    // The write failed: what the room's file holds tells what is lost. A room opened from a folder
    // that can't be written to, and left as it was, loses nothing.
    const RoomData now = room.toData();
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
