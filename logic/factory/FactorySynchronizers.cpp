// The synchronizers that keep the engine, the renderer, the lock and the pool in step with the model.
#include "logic/factory/Factory.h"

#include "logic/synchronizers/GestureBinauralizeSynchronizer.h"
#include "logic/synchronizers/GestureBindingSynchronizer.h"
#include "logic/synchronizers/GesturePoolSynchronizer.h"
#include "logic/synchronizers/MasterGainSynchronizer.h"
#include "logic/synchronizers/ReverbAcousticsSynchronizer.h"
#include "logic/synchronizers/ReverbDimensionsSynchronizer.h"
#include "logic/synchronizers/RoomAutosaveSynchronizer.h"
#include "logic/synchronizers/RoomBinauralizeSynchronizer.h"
#include "logic/synchronizers/RoomClaimSynchronizer.h"
#include "logic/synchronizers/RoomInUseMuteSynchronizer.h"

#include <memory>
#include <utility>

namespace qv::orvela::core
{

// Connects model values to the parts that have to follow them, such as the output mute, the room
// lock, the players, the reverb and the room file, with one ISynchronizer per concern. Model
// values and audio parts are lent by reference, and a synchronizer that works over time owns its
// clock. The in-use flag is taken by the mute, the claim and the autosave synchronizers, so
// passing the same value to all three makes them act on one shared state. The caller keeps the
// returned objects and must destroy them before the things they borrow.
std::unique_ptr<ISynchronizer> Factory::createRoomInUseMuteSynchronizer(IValue<bool>& roomInUse, IOutputMute& mute,
                                                                        std::unique_ptr<IClock> retryClock)
{
    return std::make_unique<RoomInUseMuteSynchronizer>(roomInUse, mute, std::move(retryClock));
}

// The room id is optional, so an empty value is a legal state meaning that there is no id at
// present. The flag is a writable reference, which lets the synchronizer set it as well as read
// it. The lock, the clock and the loader used for reloading belong to the synchronizer alone.
std::unique_ptr<ISynchronizer> Factory::createRoomClaimSynchronizer(std::unique_ptr<IRoomLock> lock,
                                                                    IValue<std::optional<std::string>>& roomId,
                                                                    IValue<bool>& roomInUse,
                                                                    std::unique_ptr<IClock> retryClock,
                                                                    std::unique_ptr<IRoomLoader> reloader)
{
    return std::make_unique<RoomClaimSynchronizer>(std::move(lock), roomId, roomInUse, std::move(retryClock),
                                                   std::move(reloader));
}

// Serves one gesture and one set of playback parts, so each further gesture needs another call.
// Everything but the clock is borrowed, including the retirement object and the render states,
// which can therefore be shared between the synchronizers of several gestures.
std::unique_ptr<ISynchronizer> Factory::createGestureBindingSynchronizer(Gesture& gesture, ISamplePlayer& player,
                                                                         IEqualizer& equalizer, IGain& gain,
                                                                         ISend& send, IClipRetirement& retirement,
                                                                         std::unique_ptr<IClock> clock,
                                                                         GestureRenderStates& renderStates)
{
    return std::make_unique<GestureBindingSynchronizer>(gesture, player, equalizer, gain, send, retirement,
                                                        std::move(clock), renderStates);
}

// Holds no resources of its own from this call: the room and the pool both stay with the caller
// and have to outlive the synchronizer.
std::unique_ptr<ISynchronizer> Factory::createGesturePoolSynchronizer(RoomModel& room, ISamplePlayerPool& pool)
{
    return std::make_unique<GesturePoolSynchronizer>(room, pool);
}

// The decoder and encoder are shared_ptr here, so the synchronizers of several gestures can use
// the same pair, and it lives until the last holder lets go. The directory, the queue and the clip
// loader are only references and get no such protection, so their owner must outlast this object.
std::unique_ptr<ISynchronizer> Factory::createGestureBinauralizeSynchronizer(
    Gesture& gesture, RoomModel& room, IAppDataDirectory& directory, std::shared_ptr<IAudioDecoder> decoder,
    std::shared_ptr<IAudioEncoder> encoder, IBinauralRenderQueue& queue, IClipLoader& clips)
{
    // This Factory ends with the call, so the synchronizer may keep a copy of it but not a
    // reference.
    Factory factory;
    // Moving the shared pointers passes on this function's share and saves raising the count and
    // lowering it again.
    return std::make_unique<GestureBinauralizeSynchronizer>(gesture, room, directory, std::move(decoder),
                                                            std::move(encoder), queue, clips, factory);
}

// Covers a whole room, where the gesture version covers one gesture. Here the factory, the
// directory, the decoder and the encoder are handed over as unique_ptr, so they last as long as
// the synchronizer needs them; the queue, the clip loader and the room are still borrowed. A
// caller that wants to go on using its directory needs a second one.
std::unique_ptr<ISynchronizer> Factory::createRoomBinauralizeSynchronizer(std::unique_ptr<IFactory> factory,
                                                                          std::unique_ptr<IAppDataDirectory> directory,
                                                                          std::unique_ptr<IAudioDecoder> decoder,
                                                                          std::unique_ptr<IAudioEncoder> encoder,
                                                                          IBinauralRenderQueue& queue,
                                                                          IClipLoader& clips, RoomModel& room)
{
    return std::make_unique<RoomBinauralizeSynchronizer>(std::move(factory), std::move(directory), std::move(decoder),
                                                         std::move(encoder), queue, clips, room);
}

// Watch the order of the three sizes, since swapping any two would compile and give the reverb a
// room of the wrong shape. The clock is owned here, so it cannot be the one given to another
// synchronizer.
std::unique_ptr<ISynchronizer> Factory::createReverbDimensionsSynchronizer(IValue<float>& width, IValue<float>& height,
                                                                           IValue<float>& depth,
                                                                           IReverbDimensions& dimensions,
                                                                           std::unique_ptr<IClock> retryClock)
{
    return std::make_unique<ReverbDimensionsSynchronizer>(width, height, depth, dimensions, std::move(retryClock));
}

// Four float values of the same type arrive in a row. Absorption, high-frequency damping,
// scattering and RT60 must keep this order, which the constructor call below repeats.
std::unique_ptr<ISynchronizer>
    Factory::createReverbAcousticsSynchronizer(IValue<float>& absorption, IValue<float>& hfDamping,
                                               IValue<float>& scattering, IValue<float>& rt60,
                                               IReverbAcoustics& acoustics, std::unique_ptr<IClock> retryClock)
{
    return std::make_unique<ReverbAcousticsSynchronizer>(absorption, hfDamping, scattering, rt60, acoustics,
                                                         std::move(retryClock));
}

// The gain arrives as a value in decibels and is passed on unconverted; nothing here turns it into
// a linear factor.
std::unique_ptr<ISynchronizer> Factory::createMasterGainSynchronizer(IValue<float>& masterGainDecibels, IGain& gain,
                                                                     std::unique_ptr<IClock> retryClock)
{
    return std::make_unique<MasterGainSynchronizer>(masterGainDecibels, gain, std::move(retryClock));
}

// Two boolean values stand side by side: first the flag that the room is in use, then the one that
// saving fails. Exchanging them would compile, so check the order at each call. The writer and the
// clock are handed over, and the room is only borrowed.
std::unique_ptr<ISynchronizer> Factory::createRoomAutosaveSynchronizer(RoomModel& room, IValue<bool>& roomInUse,
                                                                       IValue<bool>& saveFailing,
                                                                       std::unique_ptr<IRoomFileWriter> writer,
                                                                       std::unique_ptr<IClock> clock)
{
    return std::make_unique<RoomAutosaveSynchronizer>(room, roomInUse, saveFailing, std::move(writer),
                                                      std::move(clock));
}

} // namespace qv::orvela::core
