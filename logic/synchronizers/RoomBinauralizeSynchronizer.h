#pragma once

#include "core/factory/IFactory.h"
#include "core/factory/ISynchronizer.h"
#include "core/model/Gesture.h"
#include "core/model/IGestureCollection.h"
#include "core/model/RoomModel.h"
#include "core/ports/IAppDataDirectory.h"
#include "core/ports/IAudioDecoder.h"
#include "core/ports/IAudioEncoder.h"
#include "core/rendering/IBinauralRenderQueue.h"
#include "core/rooms/loading/IClipLoader.h"

#include <memory>
#include <vector>

namespace qv::orvela::core
{

/** Keeps exactly one GestureBinauralizeSynchronizer per gesture of the open room, so every
    gesture always has a render matching its inputs. Surviving gestures keep theirs when the list
    changes; a removed gesture's synchronizer goes, cancelling its render. Unlike other owners it
    keeps the factory it is given, because it creates synchronizers for as long as it lives.
    Message thread only. */
class RoomBinauralizeSynchronizer : public ISynchronizer, public IGestureCollection::Listener
{
public:
    /** Takes the factory and the three file adapters (lent to every per-gesture synchronizer),
        registers on the room's gestures and makes a synchronizer for each. queue, clips and room
        must outlive this. */
    RoomBinauralizeSynchronizer(std::unique_ptr<IFactory> factory, std::unique_ptr<IAppDataDirectory> directory,
                                std::unique_ptr<IAudioDecoder> decoder, std::unique_ptr<IAudioEncoder> encoder,
                                IBinauralRenderQueue& queue, IClipLoader& clips, RoomModel& room);
    /** Unregisters, destroys the per-gesture synchronizers in list order, then the adapters and
        the factory. */
    ~RoomBinauralizeSynchronizer() override;

    RoomBinauralizeSynchronizer(const RoomBinauralizeSynchronizer&) = delete;
    RoomBinauralizeSynchronizer& operator=(const RoomBinauralizeSynchronizer&) = delete;

    /** Drops the synchronizers of gestures that left, then adds one for each new gesture. */
    void gesturesChanged(const std::vector<std::unique_ptr<Gesture>>& gestures) override;

private:
    struct Entry
    {
        Gesture* gesture;
        std::unique_ptr<ISynchronizer> synchronizer;
    };

    void synchronize(const std::vector<std::unique_ptr<Gesture>>& gestures);

    std::unique_ptr<IFactory> factory;
    std::unique_ptr<IAppDataDirectory> directory;
    // Shared with the renders' file work, which may still run when this is gone.
    std::shared_ptr<IAudioDecoder> decoder;
    std::shared_ptr<IAudioEncoder> encoder;
    IBinauralRenderQueue& queue;
    IClipLoader& clips;
    RoomModel& room;
    std::vector<Entry> entries;
};

} // namespace qv::orvela::core
