/*
 * Converts between an observable gesture and its plain data, in both directions. The two methods
 * mirror each other field by field and share one ordering of the mixer values. Clips and the dry
 * duration are not carried over, so a gesture made from data has neither clip and a duration of 0.
 */
#include "core/model/GestureMapper.h"

#include <array>

namespace qv::orvela::core
{

namespace
{

// The mixer values in the index order of GestureData::getMix.
std::array<IValue<float>*, GestureData::kMixSize> mixValues(const GestureMix& mix)
{
    // The pointers are borrowed and valid only while the gesture lives. A const mix still yields
    // writable values, which lets fromData set them through the same helper.
    return {mix.gain.get(), mix.low.get(), mix.mid.get(), mix.high.get(), mix.send.get()};
}

} // namespace

GestureData GestureMapper::toData(const Gesture& gesture)
{
    GestureData data;
    data.name = gesture.getName().get();
    data.midiNote = gesture.getKey().get();
    const auto mix = mixValues(gesture.getMix());
    for (std::size_t i = 0; i < mix.size(); ++i)
        data.setMix(i, mix[i]->get());
    data.trajectory = gesture.getTrajectory().get();
    data.motion = gesture.getMotion().get();
    data.stereoWidth = gesture.getStereoWidth().get();
    data.soundfile = gesture.getSoundfile().get();
    data.colour = gesture.getColour().get();
    data.trimStart = gesture.getTrim().trimStart->get();
    data.trimEnd = gesture.getTrim().trimEnd->get();
    data.fadeIn = gesture.getTrim().fadeIn->get();
    data.fadeOut = gesture.getTrim().fadeOut->get();
    data.renderOptions = readRenderOptions(gesture.getRenderOptions());
    return data;
}

std::unique_ptr<Gesture> GestureMapper::fromData(const GestureData& data)
{
    auto gesture = std::make_unique<Gesture>(data.name, data.midiNote);
    const auto mix = mixValues(gesture->getMix());
    for (std::size_t i = 0; i < mix.size(); ++i)
        mix[i]->set(data.getMix(i));
    // An empty list leaves the default curve from the constructor in place. Setting the trajectory
    // through its value also makes the gesture rebuild its sampled path.
    if (!data.trajectory.empty())
        gesture->getTrajectory().set(data.trajectory);
    if (!data.motion.empty())
        gesture->getMotion().set(data.motion);
    if (!data.stereoWidth.empty())
        gesture->getStereoWidth().set(data.stereoWidth);
    gesture->getSoundfile().set(data.soundfile);
    gesture->getColour().set(data.colour);
    gesture->getTrim().trimStart->set(data.trimStart);
    gesture->getTrim().trimEnd->set(data.trimEnd);
    gesture->getTrim().fadeIn->set(data.fadeIn);
    gesture->getTrim().fadeOut->set(data.fadeOut);
    writeRenderOptions(gesture->getRenderOptions(), data.renderOptions);
    return gesture;
}

} // namespace qv::orvela::core
