/*
 * Pairs each gesture in a room's list with a synchronizer made by the factory, and holds the pairs
 * in entries. The constructor and gesturesChanged both run synchronize, which first drops pairs
 * whose gesture has left and then adds the missing ones. With entries for A and B and a new list
 * of B and C, A's goes, B's stays untouched and C's is appended.
 */
#include "logic/synchronizers/RoomBinauralizeSynchronizer.h"

#include <algorithm>
#include <utility>

namespace qv::orvela::core
{

RoomBinauralizeSynchronizer::RoomBinauralizeSynchronizer(std::unique_ptr<IFactory> factory,
                                                         std::unique_ptr<IAppDataDirectory> directory,
                                                         std::unique_ptr<IAudioDecoder> decoder,
                                                         std::unique_ptr<IAudioEncoder> encoder,
                                                         IBinauralRenderQueue& queue, IClipLoader& clips,
                                                         RoomModel& room)
    : factory(std::move(factory)),
      directory(std::move(directory)),
      decoder(std::move(decoder)),
      encoder(std::move(encoder)),
      queue(queue),
      clips(clips),
      room(room)
{
    room.addGesturesListener(this);
    synchronize(room.getGestures());
}

RoomBinauralizeSynchronizer::~RoomBinauralizeSynchronizer()
{
    // Unregistering first keeps a list change from reaching synchronize while entries is being
    // emptied.
    room.removeGesturesListener(this);
    // A vector guarantees no order for destroying its elements, so the loop resets them front to
    // back.
    for (auto& entry : entries)
        entry.synchronizer.reset();
}

void RoomBinauralizeSynchronizer::gesturesChanged(const std::vector<std::unique_ptr<Gesture>>& gestures)
{
    synchronize(gestures);
}

void RoomBinauralizeSynchronizer::synchronize(const std::vector<std::unique_ptr<Gesture>>& gestures)
{
    const auto inList = [&gestures](const Gesture* gesture)
    {
        return std::any_of(gestures.begin(), gestures.end(),
                           [gesture](const std::unique_ptr<Gesture>& g) { return g.get() == gesture; });
    };
    // Removed gestures still exist here (the collection destroys them after its listeners ran),
    // so their synchronizers can cancel their renders and unregister.
    std::erase_if(entries, [&inList](const Entry& entry) { return !inList(entry.gesture); });

    for (const auto& gesture : gestures)
    {
        const bool known = std::any_of(entries.begin(), entries.end(),
                                       [&gesture](const Entry& entry) { return entry.gesture == gesture.get(); });
        if (known)
            continue;
        // The directory is passed by reference, so the synchronizers have to go before it; decoder
        // and encoder are passed as shared pointers.
        auto synchronizer =
            factory->createGestureBinauralizeSynchronizer(*gesture, room, *directory, decoder, encoder, queue, clips);
        entries.push_back({gesture.get(), std::move(synchronizer)});
    }
}

} // namespace qv::orvela::core
