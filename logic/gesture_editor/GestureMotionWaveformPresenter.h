#pragma once

#include "core/factory/IPresenter.h"
#include "core/model/Gesture.h"
#include "core/views/IMotionWaveform.h"

#include <memory>

namespace qv::orvela::core
{

/** Draws the gesture's trimmed sound, every channel, behind the motion curve or the stereo-width
    curve; empty without a dry clip. */
class GestureMotionWaveformPresenter : public IPresenter, public Gesture::Listener
{
public:
    /** Registers on the gesture and draws its clip; gesture must outlive this. */
    GestureMotionWaveformPresenter(std::unique_ptr<IMotionWaveform> waveform, Gesture& gesture);
    /** Unregisters from the gesture. */
    ~GestureMotionWaveformPresenter() override;

    GestureMotionWaveformPresenter(const GestureMotionWaveformPresenter&) = delete;
    GestureMotionWaveformPresenter& operator=(const GestureMotionWaveformPresenter&) = delete;

    /** Draws the new clip. */
    void dryClipChanged() override;
    /** The render plays no part in the drawing. */
    void renderedClipChanged() override;

private:
    void push();

    std::unique_ptr<IMotionWaveform> waveform;
    Gesture& gesture;
};

} // namespace qv::orvela::core
