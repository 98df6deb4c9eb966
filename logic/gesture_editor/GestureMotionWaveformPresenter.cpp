#include "logic/gesture_editor/GestureMotionWaveformPresenter.h"

#include <vector>

namespace qv::orvela::core
{

GestureMotionWaveformPresenter::GestureMotionWaveformPresenter(std::unique_ptr<IMotionWaveform> waveform,
                                                               Gesture& gesture)
    : waveform(std::move(waveform)), gesture(gesture)
{
    gesture.addListener(this);
    push();
}

GestureMotionWaveformPresenter::~GestureMotionWaveformPresenter()
{
    gesture.removeListener(this);
}

void GestureMotionWaveformPresenter::dryClipChanged()
{
    push();
}

void GestureMotionWaveformPresenter::renderedClipChanged()
{
}

void GestureMotionWaveformPresenter::push()
{
    const auto& clip = gesture.getDryClip();
    if (clip == nullptr || clip->getNumChannels() == 0 || clip->getChannel(0).empty())
    {
        waveform->setWaveform({});
        return;
    }
    std::vector<std::vector<float>> channels;
    channels.reserve(clip->getNumChannels());
    for (std::size_t channel = 0; channel < clip->getNumChannels(); ++channel)
        channels.push_back(clip->getChannel(channel));
    waveform->setWaveform(channels);
}

} // namespace qv::orvela::core
