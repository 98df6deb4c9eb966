#include "logic/synchronizers/GestureBinauralizeSynchronizer.h"

#include "core/model/GestureRenderOptions.h"
#include "core/model/SampleData.h"
#include "core/rendering/TrajectoryRenderPositions.h"

#include <cstddef>
#include <utility>

namespace qv::orvela::core
{

GestureBinauralizeSynchronizer::GestureBinauralizeSynchronizer(
    Gesture& gesture, RoomModel& room, IAppDataDirectory& directory, std::shared_ptr<IAudioDecoder> decoder,
    std::shared_ptr<IAudioEncoder> encoder, IBinauralRenderQueue& queue, IClipLoader& clips, IFactory& factory)
    : gesture(gesture),
      room(room),
      directory(directory),
      decoder(std::move(decoder)),
      encoder(std::move(encoder)),
      queue(queue),
      clips(clips),
      fileNames(factory.createFileNameGenerator()),
      roomId(room.getRoomId())
{
    gesture.addListener(this);
    gesture.getKey().addListener(this);
    gesture.getTrajectory().addListener(this);
    gesture.getMotion().addListener(this);
    gesture.getStereoWidth().addListener(this);
    for (auto* renderSwitch : renderSwitches())
        renderSwitch->addListener(this);
    for (auto* input : floatInputs())
        input->addListener(this);
    update();
}

GestureBinauralizeSynchronizer::~GestureBinauralizeSynchronizer()
{
    cancelPending();

    const auto inputs = floatInputs();
    for (auto input = inputs.rbegin(); input != inputs.rend(); ++input)
        (*input)->removeListener(this);
    const auto switches = renderSwitches();
    for (auto renderSwitch = switches.rbegin(); renderSwitch != switches.rend(); ++renderSwitch)
        (*renderSwitch)->removeListener(this);
    gesture.getStereoWidth().removeListener(this);
    gesture.getMotion().removeListener(this);
    gesture.getTrajectory().removeListener(this);
    gesture.getKey().removeListener(this);
    gesture.removeListener(this);
}

void GestureBinauralizeSynchronizer::dryClipChanged()
{
    update();
}

void GestureBinauralizeSynchronizer::renderedClipChanged() {}

void GestureBinauralizeSynchronizer::valueChanged(std::vector<TrajectoryNode>)
{
    update();
}

void GestureBinauralizeSynchronizer::valueChanged(std::vector<MotionNode>)
{
    update();
}

void GestureBinauralizeSynchronizer::valueChanged(std::vector<WidthNode>)
{
    update();
}

void GestureBinauralizeSynchronizer::valueChanged(float)
{
    update();
}

void GestureBinauralizeSynchronizer::valueChanged(bool)
{
    update();
}

void GestureBinauralizeSynchronizer::valueChanged(int)
{
    // With no render on its way, an installed clip is the render of every input but the key,
    // which changes no sample of it: only the name it is kept under follows the key. Deleting or
    // rendering here would cost the file the key change copied, or a render for nothing; and a
    // name left on the old key would later delete that key's file, which another gesture may
    // hold by then.
    if (roomId.get() && pendingRenderName.empty() && !currentRenderName.empty() && gesture.getRenderedClip() != nullptr)
    {
        currentRenderName = fileNames->makeRenderFileName(gesture, room);
        return;
    }
    update();
}

void GestureBinauralizeSynchronizer::update()
{
    // Without an open room there is no folder to cache renders in; whatever the gesture has stays.
    const auto currentRoomId = roomId.get();
    if (!currentRoomId)
        return;

    const auto& dryClip = gesture.getDryClip();
    if (dryClip == nullptr || dryClip->getNumFrames() == 0)
    {
        cancelPending();
        if (gesture.getRenderedClip() != nullptr)
            gesture.setRenderedClip(nullptr);
        return;
    }

    const std::string name = fileNames->makeRenderFileName(gesture, room);
    if (name == pendingRenderName)
        return; // that render is already on its way

    cancelPending();
    if (name == currentRenderName && gesture.getRenderedClip() != nullptr)
        return; // the installed clip is the one wanted, e.g. after an edit was undone

    loadCachedRender(*currentRoomId, name, directory.getRenderPath(*currentRoomId, name));
}

void GestureBinauralizeSynchronizer::cancelPending()
{
    queue.cancel(&gesture);
    clips.cancel(this);
    pendingRenderName.clear();
}

void GestureBinauralizeSynchronizer::loadCachedRender(const std::string& forRoomId, const std::string& name,
                                                      const std::string& path)
{
    pendingRenderName = name;
    // The loader never calls a completion after cancel(), and the destructor cancels, so the
    // completion cannot outlive this.
    clips.load(
        this, decodeFile(decoder, path),
        [this, forRoomId, name, path](std::shared_ptr<const AudioClip> cached)
        {
            pendingRenderName.clear();
            if (cached != nullptr)
                adoptRender(forRoomId, name, std::move(cached));
            else // a missing file and one that does not decode are alike: render it, overwriting a bad file
                queueRender(forRoomId, name, path);
        },
        &gesture);
}

void GestureBinauralizeSynchronizer::queueRender(const std::string& forRoomId, const std::string& name,
                                                 const std::string& path)
{
    pendingRenderName = name;
    // The queue never calls a completion after cancel(), and the destructor cancels, so the
    // completion cannot outlive this.
    queue.enqueue(makeJob(), [this, forRoomId, name, path](std::optional<AudioClip> result)
                  { onRenderFinished(forRoomId, name, path, std::move(result)); });
}

RenderJob GestureBinauralizeSynchronizer::makeJob() const
{
    RenderJob job;
    job.owner = &gesture;
    job.dryClip = gesture.getDryClip();
    job.roomWidthMetres = room.getWidth().get();
    job.roomHeightMetres = room.getHeight().get();
    job.roomDepthMetres = room.getDepth().get();
    job.absorption = room.getAbsorption().get();
    job.options = readRenderOptions(gesture.getRenderOptions());
    job.key = gesture.getKey().get();
    if (const SampleData* sample = room.findSample(gesture.getSoundfile().get()))
        job.label = sample->name;

    const std::size_t frames = job.dryClip->getNumFrames();
    const auto motion = gesture.getMotion().get();
    if (job.dryClip->getNumChannels() < 2)
    {
        job.positions = computeRenderPositions(gesture.getTrajectoryPath(), motion, job.roomWidthMetres,
                                               job.roomHeightMetres, job.roomDepthMetres, frames);
        return job;
    }
    auto stereo = computeStereoRenderPositions(gesture.getTrajectoryPath(), motion, gesture.getStereoWidth().get(),
                                               job.roomWidthMetres, job.roomHeightMetres, job.roomDepthMetres, frames);
    job.positions = std::move(stereo.first);
    job.secondPositions = std::move(stereo.second);
    return job;
}

void GestureBinauralizeSynchronizer::adoptRender(const std::string& forRoomId, const std::string& name,
                                                 std::shared_ptr<const AudioClip> clip)
{
    // The previous render's file is no longer wanted by this gesture; a failed delete only leaves
    // a stale file that the room loader clears later.
    if (!currentRenderName.empty() && currentRenderName != name)
        directory.deleteRender(forRoomId, currentRenderName);
    currentRenderName = name;
    gesture.setRenderedClip(std::move(clip));
}

void GestureBinauralizeSynchronizer::onRenderFinished(const std::string& forRoomId, const std::string& name,
                                                      const std::string& path, std::optional<AudioClip> result)
{
    pendingRenderName.clear();
    auto clip = makeSharedClip(std::move(result));
    // A failed write is not fatal: the clip plays all the same and is rendered again the next
    // time the room is opened. The write is no request of this gesture's (nothing cancels it): a
    // render is kept even when the gesture moves on before its file is written, so that an undo
    // finds it.
    if (clip != nullptr)
        clips.load(
            nullptr,
            [fileEncoder = encoder, clip, path](const ICancellation&)
            {
                fileEncoder->encode(*clip, path);
                return std::shared_ptr<const AudioClip>();
            },
            [](std::shared_ptr<const AudioClip>) {});
    adoptRender(forRoomId, name, std::move(clip));
}

std::vector<IValue<bool>*> GestureBinauralizeSynchronizer::renderSwitches() const
{
    auto& options = gesture.getRenderOptions();
    return {options.direct.get(), options.firstOrder.get(), options.secondOrder.get(), options.thirdOrder.get(),
            options.fourthOrder.get()};
}

std::vector<IValue<float>*> GestureBinauralizeSynchronizer::floatInputs() const
{
    return {gesture.getRenderOptions().doppler.get(), &room.getWidth(), &room.getHeight(), &room.getDepth(),
            &room.getAbsorption()};
}

} // namespace qv::orvela::core
