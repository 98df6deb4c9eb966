#include "logic/shell/SampleGesturePresenter.h"

#include "core/editing/SampleGestureSpecs.h"
#include "core/factory/IFactory.h"
#include "core/model/RoomModel.h"
#include "core/rooms/RoomFileName.h"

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
      offerOpen(isFirstStart(*directory))
{
}

// A rooms folder that exists is an install in use, unless a first start recorded before making it
// that it was setting up the first room and was ended before the demos were on the disk. The
// record goes down before anything can make the folder, so that a first start ended at any moment
// is one again at the next start.
bool SampleGesturePresenter::isFirstStart(IAppDataDirectory& directory)
{
    if (directory.exists())
        return directory.isFirstStartUnfinished();
    directory.beginFirstStart();
    return true;
}

void SampleGesturePresenter::addSampleGestures()
{
    if (!offerOpen)
        return;
    offerOpen = false;
    const auto roomId = room.getRoomId().get();
    if (!roomId)
        return;
    for (const auto& spec : makeSampleGestureSpecs())
        if (!isInRoom(spec))
            addSampleGesture(spec);
    // The sounds are on the disk before room.json names them; once it does, the first start is
    // over. Should the write fail, the next start offers again what the room then lacks.
    if (directory->writeTextFile(*roomId, kRoomFileName, room.toJson()))
        directory->finishFirstStart();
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
