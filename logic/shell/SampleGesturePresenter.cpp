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
      offerOpen(!directory->exists())
{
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
        addSampleGesture(spec);
    directory->writeTextFile(*roomId, kRoomFileName, room.toJson());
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
