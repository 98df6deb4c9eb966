#include "logic/shell/SampleGesturePresenter.h"

#include "core/editing/SampleGestureSpecs.h"
#include "core/factory/IFactory.h"
#include "core/model/RoomModel.h"
#include "core/rooms/names/RoomFileName.h"

#include <algorithm>
#include <string>
#include <utility>

namespace qv::orvela::core
{

SampleGesturePresenter::SampleGesturePresenter(std::unique_ptr<IAppDataDirectory> appData,
                                               std::unique_ptr<ISampleContent> sampleContent,
                                               std::unique_ptr<ISoundfileImporter> soundfileImporter,
                                               RoomModel& openRoom, IFactory& factory)
    : directory(std::move(appData)),
      content(std::move(sampleContent)),
      importer(std::move(soundfileImporter)),
      room(openRoom),
      keyFinder(factory.createGestureKeyFinder()),
      carriedOn(directory->exists()),
      firstStart(findFirstStart(*directory, carriedOn))
{
}

// A rooms folder that exists is an install in use, unless a first start recorded before making it
// that it was setting up the first room and was ended before the demos were on the disk. The
// record goes down before anything can make the folder, so that a first start ended at any moment
// is one again at the next start.
FirstStartRecord SampleGesturePresenter::findFirstStart(IAppDataDirectory& directory, bool rootExists)
{
    if (rootExists)
        return directory.readFirstStart();
    directory.beginFirstStart();
    return {FirstStartRecord::Stage::Begun, {}};
}

void SampleGesturePresenter::addSampleGestures()
{
    if (!offerOpen)
        return;
    offerOpen = false;
    if (firstStart.stage == FirstStartRecord::Stage::None)
        return;
    // Whatever this call does, no record is left standing that could hand the demos to a room the
    // user makes or opens later: they go into the first room now, or the record names that room.
    const auto roomId = room.getRoomId().get();
    if (!roomId || !isFirstRoom(*roomId))
    {
        directory->finishFirstStart();
        return;
    }
    // Named before the demos' sounds are copied, so that a start ended from here on carries the
    // first start on in this room alone. A record that can't name it must not stay to name
    // another.
    if (firstStart.stage == FirstStartRecord::Stage::Begun && !directory->recordFirstRoom(*roomId))
        directory->finishFirstStart();
    for (const auto& spec : makeSampleGestureSpecs())
        if (!isInRoom(spec))
            addSampleGesture(spec);
    // The sounds are on the disk before room.json names them; once it does, the first start is
    // over. Should the write fail, the next start offers again what this room then lacks.
    if (directory->writeTextFile(*roomId, kRoomFileName, room.toJson()))
        directory->finishFirstStart();
}

// The open room is the first start's first room when this start set it up (the first start
// began now, and the room was made right after), or when it is the room the record names; a
// record of an older build names no room, and one that began without naming it had been ended
// before the user could make or open any, so the room open now is the one this start set up.
// A first start carried on from an earlier start finds the room as that start left it: one that
// holds a gesture of the user's is no longer the first start's.
bool SampleGesturePresenter::isFirstRoom(const std::string& roomId) const
{
    switch (firstStart.stage)
    {
    case FirstStartRecord::Stage::Begun:
        return !carriedOn || holdsOnlyDemoGestures();
    case FirstStartRecord::Stage::RoomSetUp:
        return roomId == firstStart.roomId && holdsOnlyDemoGestures();
    case FirstStartRecord::Stage::None:
    case FirstStartRecord::Stage::Unknown:
        break;
    }
    return false;
}

bool SampleGesturePresenter::holdsOnlyDemoGestures() const
{
    const auto specs = makeSampleGestureSpecs();
    for (const auto& gesture : room.getGestures())
    {
        const std::string& name = gesture->getName().get();
        if (std::none_of(specs.begin(), specs.end(),
                         [&name](const SampleGestureSpec& spec) { return spec.name == name; }))
            return false;
    }
    return true;
}

// A first start ended after room.json listed some demo gestures has those already: the offer
// made again completes the room without doubling them.
bool SampleGesturePresenter::isInRoom(const SampleGestureSpec& spec) const
{
    for (const auto& gesture : room.getGestures())
        if (gesture->getName().get() == spec.name)
            return true;
    return false;
}

void SampleGesturePresenter::addSampleGesture(const SampleGestureSpec& spec)
{
    const ExtractedSample sample = content->extractSample(spec.soundFile);
    if (sample.path.empty())
        return;
    const auto key = chooseKey(spec.key);
    if (!key)
        return;
    room.addGesture(spec.name, *key);
    Gesture& gesture = room.getGesture(room.getGestureCount() - 1);
    gesture.getTrajectory().set(spec.trajectory);
    gesture.getMotion().set(spec.motion);
    gesture.getStereoWidth().set(spec.width);
    importer->importSoundfile(gesture, sample.path, sample.sampleRate, sample.numChannels);
}

std::optional<int> SampleGesturePresenter::chooseKey(int wantedKey) const
{
    // The demo keys are meant for an empty room; in a room that already plays, a taken key
    // goes to the free key the gesture list would offer for a new gesture.
    const auto keys = room.getGestureKeys();
    if (keyFinder->isKeyAvailable(keys, keys.size(), wantedKey))
        return wantedKey;
    return keyFinder->findFreeKey(keys);
}

} // namespace qv::orvela::core
