#include "logic/gesture_editor/GestureTrajectoryWaveformPresenter.h"

#include "core/model/ClipOutline.h"

#include "core/trajectory/CurveEvaluation.h"

namespace qv::orvela::core
{

GestureTrajectoryWaveformPresenter::GestureTrajectoryWaveformPresenter(std::unique_ptr<ITrajectoryWaveform> waveform,
                                                                       Gesture& gesture)
    : waveform(std::move(waveform)),
      gesture(gesture)
{
    gesture.addListener(this);
    gesture.getMotion().addListener(this);
    push(gesture.getMotion().get());
}

GestureTrajectoryWaveformPresenter::~GestureTrajectoryWaveformPresenter()
{
    gesture.getMotion().removeListener(this);
    gesture.removeListener(this);
}

void GestureTrajectoryWaveformPresenter::dryClipChanged()
{
    push(gesture.getMotion().get());
}

void GestureTrajectoryWaveformPresenter::renderedClipChanged() {}

void GestureTrajectoryWaveformPresenter::valueChanged(std::vector<MotionNode> nodes)
{
    push(nodes);
}

void GestureTrajectoryWaveformPresenter::push(const std::vector<MotionNode>& motion)
{
    const auto& clip = gesture.getDryClip();
    if (clip == nullptr || clip->getNumChannels() == 0 || clip->getChannel(0).empty())
    {
        waveform->setWaveform({});
        return;
    }
    // Every motion edit walks the levels through the curve: a long sound's outline keeps that to a
    // bounded number of steps, and its own making to one pass per clip.
    if (outlinedClip.lock() != clip)
    {
        outline = makeClipOutline(*clip).front();
        outlinedClip = clip;
    }
    waveform->setWaveform(sampleMotion(outline, motion));
}

} // namespace qv::orvela::core
