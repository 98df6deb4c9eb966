/*
 * Decides whether the trim button can be used and which reason goes with it. Changes of sound or
 * room and ticks of the clock all lead to update, which works out both from the current values and
 * the folder, keeping no state between calls. The button and its reason are set together, so they
 * can't disagree.
 */
#include "logic/inspector/TrimButtonEnablePresenter.h"

#include "core/units/ProgramConstants.h"

namespace qv::orvela::core
{

TrimButtonEnablePresenter::TrimButtonEnablePresenter(std::unique_ptr<IEnableable> button,
                                                     std::unique_ptr<IDisabledReason> buttonReason,
                                                     IValue<std::string>& soundfileValue,
                                                     IValue<std::optional<std::string>>& roomIdValue,
                                                     std::unique_ptr<IAppDataDirectory> roomsFolder,
                                                     std::unique_ptr<IClock> lookAgainClock)
    : trimButton(std::move(button)),
      reason(std::move(buttonReason)),
      soundfile(soundfileValue),
      roomId(roomIdValue),
      directory(std::move(roomsFolder)),
      lookAgain(std::move(lookAgainClock))
{
    soundfile.addListener(this);
    roomId.addListener(this);
    // Neither value notifies when only the file on disk changes, so the tick is what brings about
    // a new look at the folder.
    lookAgain->addListener(this);
    update();
}

TrimButtonEnablePresenter::~TrimButtonEnablePresenter()
{
    lookAgain->removeListener(this);
    roomId.removeListener(this);
    soundfile.removeListener(this);
}

void TrimButtonEnablePresenter::valueChanged(std::string)
{
    update();
}

void TrimButtonEnablePresenter::valueChanged(std::optional<std::string>)
{
    update();
}

void TrimButtonEnablePresenter::onClockTick()
{
    update();
}

// A sound whose file is gone would open the trim editor on nothing and fail at Trim: it can't be
// trimmed, and the user is told so before trying.
void TrimButtonEnablePresenter::update()
{
    const std::string& sound = soundfile.get();
    const std::optional<std::string> room = roomId.get();
    const bool hasSound = !sound.empty() && room.has_value();
    // hasSound must stay first: it guards the dereference of room, which may be empty.
    const bool readable = hasSound && directory->hasReadableSample(*room, sound);
    trimButton->setEnabled(readable);
    // A readable sound clears the reason. A named sound in an open room whose file can't be read
    // gets the missing-sound text; an empty name, or no room, gets the no-sound text.
    reason->setDisabledReason(readable ? std::string() : hasSound ? kTrimMissingSoundReason : kTrimNoSoundReason);
}

} // namespace qv::orvela::core
