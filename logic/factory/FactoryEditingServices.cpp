// The editing services: model collections, trajectory editing, trimming, import and filters.
#include "logic/factory/Factory.h"

#include "core/editing/ClipTrimmer.h"
#include "core/editing/GestureKeyFinder.h"
#include "core/editing/SelectedGestureTracker.h"
#include "core/editing/SoundfileImportQueue.h"
#include "core/editing/SoundfileImporter.h"
#include "core/editing/SubStringFilter.h"
#include "core/editing/TrimCommitter.h"
#include "core/editing/TrimDraft.h"
#include "core/editing/TrimPreview.h"
#include "core/model/GestureCollection.h"
#include "core/model/GestureMapper.h"
#include "core/model/RoomModel.h"
#include "core/model/SamplePool.h"
#include "core/trajectory/FootprintViewport.h"
#include "core/trajectory/TrajectoryEditSession.h"
#include "core/trajectory/TrajectoryEditor.h"
#include "core/trajectory/TrajectoryHitTester.h"

#include <memory>
#include <utility>

namespace qv::orvela::core
{

// Builds the editing objects and returns them as owning pointers to their interfaces, so a caller
// need not name the concrete classes. Collaborators passed as std::unique_ptr are moved into the
// new object and leave the caller's pointer empty, while references and raw pointers stay with
// their owner. Some objects are also given a Factory of their own to create further parts with.
// Nothing is checked on the way: an empty pointer is passed on as it came.
std::unique_ptr<IGestureKeyFinder> Factory::createGestureKeyFinder()
{
    return std::make_unique<GestureKeyFinder>();
}

std::unique_ptr<IGestureMapper> Factory::createGestureMapper()
{
    return std::make_unique<GestureMapper>();
}

std::unique_ptr<IGestureCollection> Factory::createGestureCollection()
{
    // This local ends when the function returns. GestureCollection may use it in its constructor
    // or copy it, but a stored reference to it would dangle.
    Factory factory;
    return std::make_unique<GestureCollection>(factory);
}

std::unique_ptr<ISamplePool> Factory::createSamplePool()
{
    return std::make_unique<SamplePool>();
}

std::unique_ptr<ITrajectoryEditor> Factory::createTrajectoryEditor()
{
    return std::make_unique<TrajectoryEditor>();
}

std::unique_ptr<ITrimDraft> Factory::createTrimDraft()
{
    return std::make_unique<TrimDraft>();
}

std::unique_ptr<IClipTrimmer> Factory::createClipTrimmer()
{
    return std::make_unique<ClipTrimmer>();
}

// The room sides come in by address, so the viewport can read their current values later, and both
// floats must live as long as it does so. The pointers share a type, so swapping width and depth
// would still compile.
std::unique_ptr<INormalizedViewport> Factory::createFootprintViewport(const float* roomWidth, const float* roomDepth,
                                                                      float marginPixels)
{
    return std::make_unique<FootprintViewport>(roomWidth, roomDepth, marginPixels);
}

// The viewport is a borrowed raw pointer. Its owner has to keep it alive while the hit tester uses
// it.
std::unique_ptr<ITrajectoryHitTester> Factory::createTrajectoryHitTester(INormalizedViewport* viewport)
{
    Factory factory;
    return std::make_unique<TrajectoryHitTester>(viewport, factory);
}

// Borrows the viewport as createTrajectoryHitTester does, so one viewport can serve a hit tester
// and an edit session if it outlives both.
std::unique_ptr<ITrajectoryEditSession> Factory::createTrajectoryEditSession(INormalizedViewport* viewport)
{
    Factory factory;
    return std::make_unique<TrajectoryEditSession>(viewport, factory);
}

std::unique_ptr<ISubStringFilter> Factory::createSubStringFilter()
{
    return std::make_unique<SubStringFilter>();
}

std::unique_ptr<ISoundfileImporter> Factory::createSoundfileImporter(std::unique_ptr<IAppDataDirectory> directory,
                                                                     std::unique_ptr<IAudioDecoder> decoder,
                                                                     std::unique_ptr<IAudioTrimmer> trimmer,
                                                                     std::unique_ptr<IAudioFileConverter> converter,
                                                                     RoomModel& room)
{
    Factory factory;
    return std::make_unique<SoundfileImporter>(std::move(directory), std::move(decoder), std::move(trimmer),
                                               std::move(converter), room, factory);
}

// Assembles the importer, a second RoomModel and the queue that takes both. roomInUse is a const
// reference here, unlike the one given to createRoomSavePresenter, so the queue cannot set the
// flag through it.
std::unique_ptr<ISoundfileImportQueue> Factory::createSoundfileImportQueue(
    std::unique_ptr<IAppDataDirectory> directory, std::unique_ptr<IAudioDecoder> decoder,
    std::unique_ptr<IAudioTrimmer> trimmer, std::unique_ptr<IAudioFileConverter> converter,
    std::unique_ptr<IWorkerThread> worker, std::unique_ptr<IClock> clock, std::unique_ptr<IRoomLock> storedRoomLock,
    std::unique_ptr<IJsonSerializer> storedRoomSerializer, RoomModel& room, const IValue<bool>& roomInUse)
{
    // One factory serves both the importer and the second RoomModel, so it has to be declared
    // before either is built.
    Factory factory;
    // Uses up directory, decoder, trimmer and converter, so those four parameters are empty from
    // here on. The importer gets the caller's room, not the second one built below.
    auto importer = std::make_unique<SoundfileImporter>(std::move(directory), std::move(decoder), std::move(trimmer),
                                                        std::move(converter), room, factory);
    // The queue receives two separate room objects: the RoomModel made here, handed over for good,
    // and the caller's room by reference. The RoomFilesInWriting argument comes from a call
    // without parameters, so a caller cannot supply another through this function.
    return std::make_unique<SoundfileImportQueue>(std::move(importer), std::move(worker), std::move(clock),
                                                  std::move(storedRoomLock),
                                                  std::make_unique<RoomModel>(std::move(storedRoomSerializer), factory),
                                                  room, roomInUse, RoomFilesInWriting::forThisProcess());
}

std::unique_ptr<ISelectedGestureTracker>
    Factory::createSelectedGestureTracker(IGestureCollection& collection, IValue<std::optional<std::string>>& roomId,
                                          std::unique_ptr<IAppDataDirectory> directory)
{
    return std::make_unique<SelectedGestureTracker>(collection, roomId, std::move(directory));
}

std::unique_ptr<ITrimCommitter> Factory::createTrimCommitter(std::unique_ptr<IAppDataDirectory> directory,
                                                             std::unique_ptr<IAudioTrimmer> trimmer,
                                                             std::unique_ptr<IAudioDecoder> decoder,
                                                             std::unique_ptr<IRoomSaver> saver)
{
    Factory factory;
    return std::make_unique<TrimCommitter>(std::move(directory), std::move(trimmer), std::move(decoder),
                                           std::move(saver), factory);
}

// Ownership of the decoder passes to the preview. The player, retirement, tracker and draft stay
// with the caller, so the draft can be the very object that the rest of the trim editing works on.
std::unique_ptr<ITrimPreview> Factory::createTrimPreview(std::unique_ptr<IAudioDecoder> decoder,
                                                         ISamplePlayer& previewPlayer, IClipRetirement& retirement,
                                                         ISelectedGestureTracker& tracker, ITrimDraft& draft)
{
    Factory factory;
    return std::make_unique<TrimPreview>(std::move(decoder), previewPlayer, retirement, tracker, draft, factory);
}

} // namespace qv::orvela::core
