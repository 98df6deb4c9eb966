#include "logic/gesture_editor/GestureMotionWaveformPresenter.h"

#include "core/model/ClipOutline.h"

#include <vector>

namespace qv::orvela::core
{

GestureMotionWaveformPresenter::GestureMotionWaveformPresenter(std::unique_ptr<IMotionWaveform> waveform,
                                                               Gesture& gesture)
    : waveform(std::move(waveform)),
      gesture(gesture)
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

void GestureMotionWaveformPresenter::renderedClipChanged() {}

void GestureMotionWaveformPresenter::push()
{
    const auto& clip = gesture.getDryClip();
    if (clip == nullptr || clip->getNumChannels() == 0 || clip->getChannel(0).empty())
    {
        waveform->setWaveform({});
        return;
    }
    // An outline, not the samples: a long sound would otherwise be copied and summarised on the
    // message thread by each view, for seconds, whenever it arrives.
    waveform->setWaveform(makeClipOutline(*clip));
}

} // namespace qv::orvela::core
