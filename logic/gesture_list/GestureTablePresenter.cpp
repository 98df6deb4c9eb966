/*
 * Copies a room's gestures into rows and sound summaries and hands both lists to the table view.
 * Listener callbacks lead to refresh(), which rebuilds everything from the model, so the values
 * passed to them are ignored. What they differ in is whether they first drop readableSamples, the
 * remembered answers about which sound files can be read; isMissing() fills that map while the
 * summaries are built, and the clock tick renews it. The followed list must match the registered
 * listeners, so follow() comes after unfollowAll() whenever the gestures change.
 */
#include "logic/gesture_list/GestureTablePresenter.h"

#include "core/model/GestureColours.h"
#include "core/model/GestureData.h"
#include "core/model/RoomModel.h"
#include "core/views/SoundfileSummary.h"

#include <utility>

namespace qv::orvela::core
{

namespace
{

// Takes a snapshot of the gesture's current values. The mix is filled by position, so its order
// (gain, low, mid, high, send) has to match the fields of the row's mix.
GestureData makeRow(const Gesture& gesture)
{
    GestureData row;
    row.name = gesture.getName().get();
    row.midiNote = gesture.getKey().get();
    const GestureMix& mix = gesture.getMix();
    row.mix = {mix.gain->get(), mix.low->get(), mix.mid->get(), mix.high->get(), mix.send->get()};
    row.trajectory = gesture.getTrajectory().get();
    row.soundfile = gesture.getSoundfile().get();
    // The colour is resolved from the stored choice and the note, so midiNote must be filled
    // before this line.
    row.colour = resolveGestureColour(gesture.getColour().get(), row.midiNote);
    return row;
}

} // namespace

GestureTablePresenter::GestureTablePresenter(IGestureTable& view, std::unique_ptr<IAppDataDirectory> roomsFolder,
                                             RoomModel& model, std::unique_ptr<IClock> lookAgainClock)
    : table(view),
      directory(std::move(roomsFolder)),
      room(model),
      lookAgain(std::move(lookAgainClock))
{
    room.getRoomId().addListener(this);
    room.addGesturesListener(this);
    follow(room.getGestures());
    lookAgain->addListener(this);
    refresh();
}

GestureTablePresenter::~GestureTablePresenter()
{
    lookAgain->removeListener(this);
    // Gestures are left while the room still holds them, since followed keeps plain pointers.
    unfollowAll();
    room.removeGesturesListener(this);
    room.getRoomId().removeListener(this);
}

void GestureTablePresenter::gesturesChanged(const std::vector<std::unique_ptr<Gesture>>& gestures)
{
    // A removed gesture is destroyed only after this notification, so it is still safe to leave.
    unfollowAll();
    follow(gestures);
    readableSamples.clear();
    refresh();
}

// A name, a colour or a sound: only the last may change which files are asked for, but the
// three can't be told apart here, and none changes often.
void GestureTablePresenter::valueChanged(std::string)
{
    readableSamples.clear();
    refresh();
}

// The open room changed. Answers are kept by sound name alone, so one given for the old room's
// folder would otherwise be taken for the new one.
void GestureTablePresenter::valueChanged(std::optional<std::string>)
{
    readableSamples.clear();
    refresh();
}

// A new key can alter the note and the resolved colour but not which file is used, so the
// remembered answers stay.
void GestureTablePresenter::valueChanged(int)
{
    refresh();
}

void GestureTablePresenter::valueChanged(float)
{
    refresh();
}

void GestureTablePresenter::valueChanged(std::vector<TrajectoryNode>)
{
    refresh();
}

// Only the sounds the cards show were asked for; a card is redrawn only when one of their answers
// changed, so looking again costs a look at each file and nothing else.
void GestureTablePresenter::onClockTick()
{
    const std::optional<std::string> roomId = room.getRoomId().get();
    if (!roomId)
        return;
    bool changed = false;
    for (auto& [soundfile, readable] : readableSamples)
    {
        // Asked before the comparison, so each file is looked at and its answer renewed even after
        // a change has been found.
        const bool now = directory->hasReadableSample(*roomId, soundfile);
        changed = changed || now != readable;
        readable = now;
    }
    // The rebuild finds the renewed answers in the map and does not ask the directory again for
    // them.
    if (changed)
        refresh();
}

void GestureTablePresenter::follow(const std::vector<std::unique_ptr<Gesture>>& gestures)
{
    for (const auto& gesture : gestures)
    {
        gesture->getName().addListener(this);
        gesture->getKey().addListener(this);
        gesture->getTrajectory().addListener(this);
        gesture->getSoundfile().addListener(this);
        gesture->getColour().addListener(this);
        gesture->getDryDuration().addListener(this);
        // Remembered here because the room's list may no longer contain a gesture by the time its
        // listeners have to be removed.
        followed.push_back(gesture.get());
    }
}

// Mirrors follow(): a value added there needs its removal here, or the gesture would keep a
// pointer to this presenter after it is gone.
void GestureTablePresenter::unfollowAll()
{
    for (Gesture* gesture : followed)
    {
        gesture->getName().removeListener(this);
        gesture->getKey().removeListener(this);
        gesture->getTrajectory().removeListener(this);
        gesture->getSoundfile().removeListener(this);
        gesture->getColour().removeListener(this);
        gesture->getDryDuration().removeListener(this);
    }
    followed.clear();
}

void GestureTablePresenter::refresh()
{
    std::vector<GestureData> rows;
    std::vector<SoundfileSummary> summaries;
    rows.reserve(room.getGestureCount());
    summaries.reserve(room.getGestureCount());
    for (const auto& gesture : room.getGestures())
    {
        rows.push_back(makeRow(*gesture));
        summaries.push_back(summarise(*gesture));
    }
    // Both lists are built in one pass, so the same index means the same gesture in each.
    table.setGestures(rows);
    table.setSoundfiles(summaries);
}

// A gesture without a sound gets only its length; the other fields keep their defaults and no file
// is asked for.
SoundfileSummary GestureTablePresenter::summarise(const Gesture& gesture)
{
    const std::string soundfile = gesture.getSoundfile().get();
    SoundfileSummary summary;
    summary.trimmedSeconds = gesture.getDryDuration().get();
    if (soundfile.empty())
        return summary;
    if (const SampleData* sample = room.findSample(soundfile))
        summary.displayName = sample->name;
    summary.useCount = static_cast<int>(room.countGesturesUsingSample(soundfile));
    summary.numChannels = room.getSampleChannelCount(soundfile);
    summary.missing = isMissing(soundfile);
    return summary;
}

bool GestureTablePresenter::isMissing(const std::string& soundfile)
{
    // Without an open room no file can be asked for, and none is called missing.
    const std::optional<std::string> roomId = room.getRoomId().get();
    if (!roomId)
        return false;
    const auto known = readableSamples.find(soundfile);
    if (known != readableSamples.end())
        return !known->second;
    // A negative answer is remembered too. Three cards sharing one unreadable file cause one
    // question, and all three are marked missing.
    const bool readable = directory->hasReadableSample(*roomId, soundfile);
    readableSamples.emplace(soundfile, readable);
    return !readable;
}

} // namespace qv::orvela::core
