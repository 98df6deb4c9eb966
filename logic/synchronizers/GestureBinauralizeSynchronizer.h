#pragma once

#include "core/factory/IFactory.h"
#include "core/factory/ISynchronizer.h"
#include "core/model/AudioClip.h"
#include "core/model/Gesture.h"
#include "core/model/MotionNode.h"
#include "core/model/RoomModel.h"
#include "core/model/TrajectoryNode.h"
#include "core/model/WidthNode.h"
#include "core/ports/IAppDataDirectory.h"
#include "core/ports/IAudioDecoder.h"
#include "core/ports/IAudioEncoder.h"
#include "core/rendering/IBinauralRenderQueue.h"
#include "core/rooms/loading/IClipLoader.h"
#include "core/rooms/names/IFileNameGenerator.h"
#include "core/values/IValue.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace qv::orvela::core
{

/** Keeps one gesture's rendered clip matching everything the render depends on: its sound, path,
    motion and stereo-width curves, render options and the room's size and absorption. On any such
    change it names the render by a hash of those inputs and the gesture's key; a render already on
    disk under that name is decoded through the clip loader and installed when it is in, otherwise
    a job goes to the render queue and its result is installed when it comes back, and written to
    disk through the clip loader (a render of a long sound is hundreds of megabytes: read or written
    on the message thread it would hold the window for seconds). One exists per gesture of the
    open room, made and destroyed by RoomBinauralizeSynchronizer. Message thread only. */
class GestureBinauralizeSynchronizer : public ISynchronizer,
                                       public Gesture::Listener,
                                       public IValue<std::vector<TrajectoryNode>>::Listener,
                                       public IValue<std::vector<MotionNode>>::Listener,
                                       public IValue<std::vector<WidthNode>>::Listener,
                                       public IValue<float>::Listener,
                                       public IValue<bool>::Listener,
                                       public IValue<int>::Listener
{
public:
    /** Makes its file-name generator through factory (not kept), registers on everything the
        gesture's render depends on, then brings the rendered clip up to date. decoder and encoder
        are shared with the file work, which may outlive this; every reference must outlive this. */
    GestureBinauralizeSynchronizer(Gesture& gesture, RoomModel& room, IAppDataDirectory& directory,
                                   std::shared_ptr<IAudioDecoder> decoder, std::shared_ptr<IAudioEncoder> encoder,
                                   IBinauralRenderQueue& queue, IClipLoader& clips, IFactory& factory);
    /** Cancels the gesture's render and the decode of its cached render, so no result can reach
        this after it is gone, then unregisters. Leaves the gesture's rendered clip and the files on
        disk as they are; a render's file still being written is written to its end. */
    ~GestureBinauralizeSynchronizer() override;

    GestureBinauralizeSynchronizer(const GestureBinauralizeSynchronizer&) = delete;
    GestureBinauralizeSynchronizer& operator=(const GestureBinauralizeSynchronizer&) = delete;

    /** A new sound or trim: brings the render up to date. */
    void dryClipChanged() override;
    /** Ignored: this class is what sets the rendered clip. */
    void renderedClipChanged() override;
    /** The path changed: brings the render up to date. */
    void valueChanged(std::vector<TrajectoryNode> newNodes) override;
    /** The motion curve changed: brings the render up to date. */
    void valueChanged(std::vector<MotionNode> newNodes) override;
    /** The stereo-width curve changed: brings the render up to date. */
    void valueChanged(std::vector<WidthNode> newNodes) override;
    /** The Doppler amount or a room dimension or the absorption changed: brings the render up to
        date. */
    void valueChanged(float newValue) override;
    /** A render-option switch changed: brings the render up to date. */
    void valueChanged(bool newValue) override;
    /** The key changed. It names the render without changing its sound: an installed clip that
        was up to date stays, now under the new key's name, whose file the key change brought
        along; anything else is brought up to date. */
    void valueChanged(int newKey) override;

private:
    void update();
    void cancelPending();
    void loadCachedRender(const std::string& roomId, const std::string& name, const std::string& path);
    void queueRender(const std::string& roomId, const std::string& name, const std::string& path);
    RenderJob makeJob() const;
    void adoptRender(const std::string& roomId, const std::string& name, std::shared_ptr<const AudioClip> clip);
    void onRenderFinished(const std::string& roomId, const std::string& name, const std::string& path,
                          std::optional<AudioClip> result);
    std::vector<IValue<bool>*> renderSwitches() const;
    std::vector<IValue<float>*> floatInputs() const;

    Gesture& gesture;
    RoomModel& room;
    IAppDataDirectory& directory;
    std::shared_ptr<IAudioDecoder> decoder;
    std::shared_ptr<IAudioEncoder> encoder;
    IBinauralRenderQueue& queue;
    IClipLoader& clips;
    std::unique_ptr<IFileNameGenerator> fileNames;
    IValue<std::optional<std::string>>& roomId;
    // The file behind the installed clip (or of the last render that finished without one).
    std::string currentRenderName;
    // The render on its way to this gesture (its cached file being decoded, or its job queued or
    // running); empty when none is.
    std::string pendingRenderName;
};

} // namespace qv::orvela::core
